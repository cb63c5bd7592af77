#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <string>

namespace kurvix {

// The saved-curve folders below the documents folder. The main program names
// the first one "Мои графики": folder names compare without regard to case.
inline const QString SavedCurvesFolder = QStringLiteral("Мои Графики");
inline const QString AllCurvesFolder = QStringLiteral("All");
inline const QString OneCurveFolder = QStringLiteral("One");

// One of the user's shell folders ("Personal", "Desktop", "Programs") as the
// settings store gives it; the empty text when it cannot be read or is the
// root of the file system, which the setup programs never act in.
QString ShellFolder(const char* valueName);

// The sub-folders of `parent` whose name is `name` without regard to case, the
// one spelt exactly first; real folders only, never a symbolic link to one.
// Empty when `parent` is empty or none exists.
QStringList FindFoldersCaseless(const QString& parent, const QString& name);

// A path or a batch line in the file system's own encoding.
std::string ToNative(const QString& text);
inline std::filesystem::path ToPath(const QString& path) {
    return ToNative(path);
}

// Starts a batch file (folder, full path of the file) without waiting; the
// programs start it detached, tests may record or run it instead.
using BatchStarter = std::function<void(const QString& folder, const QString& batchFile)>;
void StartDetached(const QString& folder, const QString& batchFile);

} // namespace kurvix

#pragma once

#include "saved_curve_folders.h"

#include <QString>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <string>

namespace kurvix {

// The saved-curve folders below the documents folder (saved_curve_folders.h).
inline const QString SavedCurvesFolder = SavedCurvesFolderName;
inline const QString AllCurvesFolder = AllCurvesFolderName;
inline const QString OneCurveFolder = OneCurveFolderName;

// One of the user's shell folders ("Personal", "Desktop", "Programs") as the
// settings store gives it; the empty text when it cannot be read or is the
// root of the file system, which the setup programs never act in.
QString ShellFolder(const char* valueName);

// The folder of the menu's merged parts (.menu files) in the user's
// configuration: $XDG_CONFIG_HOME, else ~/.config, + "/menus/applications-merged";
// the empty text without either.
QString MenuMergeFolder();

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

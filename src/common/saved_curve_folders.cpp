#include "saved_curve_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kurvix {
namespace {

bool IsRealFolder(const QString& path) {
    const QFileInfo info(path);
    return info.isDir() && !info.isSymLink();
}

// Makes `name` in `parent` unless a real folder of that name (any case) is
// there; gives the real folder that is there afterwards, or the empty text
// (nothing could be made, or a link or a file is in its place).
QString MakeFolder(const QString& parent, const QString& name) {
    QStringList found = FindFoldersCaseless(parent, name);
    if (!found.isEmpty()) return found.front();
    const QString path = parent + "/" + name;
    QDir().mkdir(path);
    return IsRealFolder(path) ? path : QString();
}

// The documents folder, made when it is missing but the folder it lies in
// exists: the platform's documents folder need not exist yet. Nothing is ever
// made directly in the root of the file system.
bool MakeDocumentsFolder(const QString& documents) {
    if (documents.isEmpty()) return false;
    const QFileInfo folder(documents);
    if (folder.isDir()) return true;
    const QDir parent = folder.dir();
    return !parent.isRoot() && parent.exists() && QDir().mkdir(documents);
}

} // namespace

QStringList FindFoldersCaseless(const QString& parent, const QString& name) {
    if (parent.isEmpty()) return {};
    QStringList found;
    const QDir folder(parent);
    const QStringList entries = folder.entryList(
        QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    if (entries.contains(name)) found << folder.filePath(name);
    for (const QString& entry : entries) {
        if (entry != name && entry.compare(name, Qt::CaseInsensitive) == 0)
            found << folder.filePath(entry);
    }
    return found;
}

bool MakeSavedCurveFolders(const QString& documents) {
    if (!MakeDocumentsFolder(documents)) return false;
    // The two inside are made only in a real folder, never through a link.
    const QString saved = MakeFolder(documents, SavedCurvesFolderName);
    if (!saved.isEmpty()) {
        MakeFolder(saved, AllCurvesFolderName);
        MakeFolder(saved, OneCurveFolderName);
    }
    return true;
}

void MakeSavedCurveFoldersOnce(const QString& documents, const QString& marker) {
    if (marker.isEmpty()) return;
    const QFileInfo recorded(marker);
    if (recorded.exists() || recorded.isSymLink()) return;
    if (!MakeSavedCurveFolders(documents)) return;
    QDir().mkpath(recorded.path());
    QFile file(marker);
    // A new file only: never one a link in its place would point at.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) file.close();
}

} // namespace kurvix

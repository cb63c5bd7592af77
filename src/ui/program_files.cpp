/*
 * Recognises a package by the shape of its folder tree, and lets that one answer decide both where
 * shared files are looked for and whether first-start work runs.
 */
#include "program_files.h"

#include "registry.h"
#include "saved_curve_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kurvix {

bool IsPackageLayout(const QString& programFolder) {
    const QDir folder(programFolder);
    QDir parent(programFolder);
    // cdUp moves parent up before its name is read: /usr/lib/kurvix passes as "kurvix" under "lib"
    // if /usr/share/kurvix is a folder.
    return folder.dirName() == u"kurvix" && parent.cdUp() && parent.dirName() == u"lib" &&
           QFileInfo(folder.filePath(SharedFilesFromProgram)).isDir();
}

QString SharedFilesFolder(const QString& programFolder) {
    if (!IsPackageLayout(programFolder)) return programFolder;
    return QDir::cleanPath(programFolder + "/" + SharedFilesFromProgram);
}

void RunFirstStartStep(const QString& programFolder) {
    if (!IsPackageLayout(programFolder) || qEnvironmentVariableIsEmpty("HOME")) return;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // An empty path is not absolute, so it stops here too.
    if (!QDir::isAbsolutePath(data) || QDir(data).isRoot()) return;
    MakeSavedCurveFoldersOnce(
        ReadRegistryString(RegistryRoot::CurrentUser, QLatin1String(ShellFoldersKey), "Personal"),
        data + "/Kurvix/saved-curve-folders");
}

} // namespace kurvix

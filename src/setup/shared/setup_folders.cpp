/*
 * Finds the user's folders through the settings store and the environment, with the empty text for
 * an unusable one, and passes paths on in native encoding.
 */
#include "setup_folders.h"

#include "detached.h"
#include "registry.h"

#include <QDir>
#include <QFile>

namespace kurvix {

QString ShellFolder(const char* valueName) {
    const QString folder = ReadRegistryString(
        RegistryRoot::CurrentUser, QLatin1String(ShellFoldersKey), QLatin1String(valueName));
    return folder.isEmpty() || QDir(folder).isRoot() ? QString() : folder;
}

QString MenuMergeFolder() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative value counts as unset: "cfg" with HOME=/home/u gives
    // /home/u/.config/menus/applications-merged, so the working directory never decides the place.
    if (!QDir::isAbsolutePath(config)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home) || QDir(home).isRoot()) return {};
        config = home + "/.config";
    }
    return QDir::cleanPath(config) + "/menus/applications-merged";
}

std::string ToNative(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

void StartDetached(const QString& folder, const QString& batchFile) {
    StartBatchDetached(ToPath(folder), ToPath(batchFile));
}

} // namespace kurvix

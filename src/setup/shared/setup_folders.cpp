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

std::string ToNative(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

void StartDetached(const QString& folder, const QString& batchFile) {
    StartBatchDetached(ToPath(folder), ToPath(batchFile));
}

} // namespace kurvix

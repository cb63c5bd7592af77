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

std::string ToNative(const QString& text) {
    return QFile::encodeName(text).toStdString();
}

void StartDetached(const QString& folder, const QString& batchFile) {
    StartBatchDetached(ToPath(folder), ToPath(batchFile));
}

} // namespace kurvix

#include "registry.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <optional>

namespace kurvix {
namespace {

QString EnvFolder(const char* name, const char* homeRelativeDefault) {
    const QString value = qEnvironmentVariable(name);
    if (!value.isEmpty() && QDir::isAbsolutePath(value)) return value;
    const QString home = qEnvironmentVariable("HOME");
    if (home.isEmpty()) return {};
    return home + "/" + homeRelativeDefault;
}

QString WithoutTrailingSlash(QString path) {
    while (path.size() > 1 && path.endsWith('/'))
        path.chop(1);
    return path;
}

// One line of user-dirs.dirs: NAME="$HOME/rest" or NAME="/absolute", where the
// quoted part is shell-escaped. Returns the empty text for any other form.
QString UserDirValue(QStringView quoted) {
    if (quoted.size() < 2 || !quoted.startsWith('"') || !quoted.endsWith('"')) return {};
    quoted = quoted.mid(1, quoted.size() - 2);
    QString path;
    if (quoted.startsWith(u"$HOME")) {
        const QString home = qEnvironmentVariable("HOME");
        if (home.isEmpty()) return {};
        path = home;
        quoted = quoted.mid(5);
        if (!quoted.isEmpty() && !quoted.startsWith('/')) return {};
    } else if (!quoted.startsWith('/')) {
        return {};
    }
    for (qsizetype i = 0; i < quoted.size(); ++i) {
        if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
        path += quoted[i];
    }
    return WithoutTrailingSlash(path);
}

// The folder a line of user-dirs.dirs gives the variable: nothing when the file
// or the line is missing, the empty text when the line cannot be read.
std::optional<QString> ReadUserDir(const QString& variable) {
    const QString config = EnvFolder("XDG_CONFIG_HOME", ".config");
    if (config.isEmpty()) return {};
    QFile file(config + "/user-dirs.dirs");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    std::optional<QString> found;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('#')) continue;
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0 || QStringView(line).left(eq).trimmed() != variable) continue;
        found = UserDirValue(QStringView(line).mid(eq + 1).trimmed()); // the last line wins
    }
    return found;
}

// The platform's own documents folder, whether or not it exists. Without a home
// folder there is none: the platform would answer one at the root.
QString PlatformDocumentsFolder() {
    if (qEnvironmentVariableIsEmpty("HOME")) return {};
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QDir::isAbsolutePath(folder) || QDir(folder).isRoot()) return {};
    return WithoutTrailingSlash(folder);
}

} // namespace

QString ReadRegistryString(RegistryRoot root, const QString& keyPath, const QString& valueName) {
    if (root != RegistryRoot::CurrentUser) return {};
    if (keyPath.compare(QLatin1String(ShellFoldersKey), Qt::CaseInsensitive) != 0) return {};
    if (valueName.compare(u"Personal", Qt::CaseInsensitive) == 0) {
        // The platform's folder is looked up only when the user folders name none.
        if (std::optional<QString> folder = ReadUserDir("XDG_DOCUMENTS_DIR")) return *folder;
        return PlatformDocumentsFolder();
    }
    if (valueName.compare(u"Desktop", Qt::CaseInsensitive) == 0)
        return ReadUserDir("XDG_DESKTOP_DIR").value_or(QString());
    if (valueName.compare(u"Programs", Qt::CaseInsensitive) == 0) {
        const QString data = EnvFolder("XDG_DATA_HOME", ".local/share");
        return data.isEmpty() ? QString() : WithoutTrailingSlash(data) + "/applications";
    }
    return {};
}

} // namespace kurvix

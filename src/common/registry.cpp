#include "registry.h"

#include <QDir>
#include <QFile>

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
    while (path.size() > 1 && path.endsWith('/')) path.chop(1);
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

QString ReadUserDir(const QString& variable) {
    const QString config = EnvFolder("XDG_CONFIG_HOME", ".config");
    if (config.isEmpty()) return {};
    QFile file(config + "/user-dirs.dirs");
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    QString found;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith('#')) continue;
        const qsizetype eq = line.indexOf('=');
        if (eq <= 0 || QStringView(line).left(eq).trimmed() != variable) continue;
        found = UserDirValue(QStringView(line).mid(eq + 1).trimmed()); // the last line wins
    }
    return found;
}

} // namespace

QString ReadRegistryString(RegistryRoot root, const QString& keyPath, const QString& valueName) {
    if (root != RegistryRoot::CurrentUser) return {};
    if (keyPath.compare(QLatin1String(ShellFoldersKey), Qt::CaseInsensitive) != 0) return {};
    if (valueName.compare(u"Personal", Qt::CaseInsensitive) == 0)
        return ReadUserDir("XDG_DOCUMENTS_DIR");
    if (valueName.compare(u"Desktop", Qt::CaseInsensitive) == 0)
        return ReadUserDir("XDG_DESKTOP_DIR");
    if (valueName.compare(u"Programs", Qt::CaseInsensitive) == 0) {
        const QString data = EnvFolder("XDG_DATA_HOME", ".local/share");
        return data.isEmpty() ? QString() : WithoutTrailingSlash(data) + "/applications";
    }
    return {};
}

} // namespace kurvix

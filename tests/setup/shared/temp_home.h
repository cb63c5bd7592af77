#pragma once

// A home folder of its own for the setup tests: HOME points into a temporary
// folder with its own user-dirs.dirs, so nothing of the real user's folders
// is ever read or touched.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace kurvix::testing {

class TempHome {
public:
    // `dirs` is the text of user-dirs.dirs; Desktop and Documents are made.
    explicit TempHome(const QByteArray& dirs = "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                               "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n") {
        EXPECT_TRUE(Root.isValid());
        Home = Root.path() + "/home";
        for (const char* folder : {".config", ".local/share/applications", "Desktop", "Documents"})
            QDir().mkpath(Home + "/" + folder);
        QFile file(Home + "/.config/user-dirs.dirs");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(dirs);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            Saved.emplace_back(name, qgetenv(name));
        qputenv("HOME", Home.toUtf8());
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("XDG_DATA_HOME");
    }
    ~TempHome() {
        for (const auto& [name, value] : Saved) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }

    QString Path(const QString& relative) const { return Home + "/" + relative; }

    // The environment of a program started in this home.
    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", Home);
        environment.remove("XDG_CONFIG_HOME");
        environment.remove("XDG_DATA_HOME");
        environment.remove("DESTDIR");
        return environment;
    }

    QTemporaryDir Root;
    QString Home;

private:
    std::vector<std::pair<const char*, QByteArray>> Saved;
};

// Every file and folder below `folder`, relative to it, sorted.
inline QStringList Tree(const QString& folder) {
    QStringList entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(folder).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

inline void MakeFile(const QString& path, const QByteArray& content = "x") {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Waits up to `ms` milliseconds until nothing is at `path`.
inline bool WaitUntilGone(const QString& path, int ms = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (QFileInfo(path).exists() || QFileInfo(path).isSymLink()) {
        if (timer.elapsed() > ms) return false;
        QThread::msleep(20);
    }
    return true;
}

} // namespace kurvix::testing

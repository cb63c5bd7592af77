#include "registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

class RegistryTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Home.isValid());
        SavedHome = qgetenv("HOME");
        qputenv("HOME", Home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (Home.path() + "/config").toUtf8());
        qunsetenv("XDG_DATA_HOME");
    }
    void TearDown() override {
        qputenv("HOME", SavedHome);
        qunsetenv("XDG_CONFIG_HOME");
    }

    void WriteDirs(const QByteArray& text) {
        QDir().mkpath(Home.path() + "/config");
        QFile file(Home.path() + "/config/user-dirs.dirs");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    static QString Shell(const char* value) {
        return ReadRegistryString(RegistryRoot::CurrentUser, QLatin1String(ShellFoldersKey), value);
    }

    QTemporaryDir Home;
    QByteArray SavedHome;
};

TEST_F(RegistryTest, ShellFoldersComeFromTheUserFolders) {
    WriteDirs("# written by xdg-user-dirs-update\n"
              "XDG_DESKTOP_DIR=\"$HOME/Рабочий стол\"\n"
              "XDG_DOCUMENTS_DIR=\"$HOME/Документы/\"\n");
    EXPECT_EQ(Shell("Personal"), Home.path() + "/Документы");
    EXPECT_EQ(Shell("Desktop"), Home.path() + "/Рабочий стол");
    EXPECT_EQ(Shell("Programs"), Home.path() + "/.local/share/applications");
    EXPECT_EQ(Shell("personal"), Home.path() + "/Документы"); // names ignore case

    qputenv("XDG_DATA_HOME", "/opt/data/");
    EXPECT_EQ(Shell("Programs"), "/opt/data/applications");
}

TEST_F(RegistryTest, PathForms) {
    struct Case {
        const char* Line;
        QString Expected;
    };
    const QString home = Home.path();
    for (const Case& c : {Case{"XDG_DOCUMENTS_DIR=\"/srv/docs\"", "/srv/docs"},
                          Case{"XDG_DOCUMENTS_DIR=\"$HOME\"", home},
                          Case{"XDG_DOCUMENTS_DIR=\"$HOME/a\\\"b\"", home + "/a\"b"},
                          Case{"XDG_DOCUMENTS_DIR=\"relative/docs\"", ""},
                          Case{"XDG_DOCUMENTS_DIR=\"$HOMEX/docs\"", ""},
                          Case{"XDG_DOCUMENTS_DIR=$HOME/unquoted", ""},
                          Case{"XDG_DOCUMENTS_DIR=\"", ""},
                          Case{"# XDG_DOCUMENTS_DIR=\"/commented\"", ""},
                          Case{"XDG_DOCUMENTS_DIRX=\"/other\"", ""}}) {
        WriteDirs(QByteArray(c.Line) + "\n");
        EXPECT_EQ(Shell("Personal"), c.Expected) << c.Line;
    }
}

TEST_F(RegistryTest, WhatCannotBeReadIsTheEmptyText) {
    EXPECT_EQ(Shell("Personal"), ""); // no user-dirs.dirs
    WriteDirs("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    EXPECT_EQ(Shell("Personal"), ""); // no line for it
    EXPECT_EQ(Shell("AppData"), "");
    EXPECT_EQ(ReadRegistryString(RegistryRoot::LocalMachine, QLatin1String(ShellFoldersKey),
                                 "Desktop"),
              "");
    EXPECT_EQ(ReadRegistryString(RegistryRoot::CurrentUser, "Software\\Other", "Desktop"), "");

    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", ""); // no home: nothing is read, not even a file at the root
    EXPECT_EQ(Shell("Personal"), "");
    EXPECT_EQ(Shell("Programs"), "");
}

} // namespace
} // namespace kurvix

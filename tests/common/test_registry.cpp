#include "environment_guard.h"
#include "registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Home.isValid()); }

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
    // A home of the test's own, with its configuration below it; the tests may
    // change the three variables further, and all are given back at the end.
    const testing::EnvironmentGuard HomeVariable{"HOME", Home.path().toUtf8()};
    const testing::EnvironmentGuard ConfigHome{"XDG_CONFIG_HOME",
                                               (Home.path() + "/config").toUtf8()};
    const testing::EnvironmentGuard DataHome{"XDG_DATA_HOME"};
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
    for (const Case& c :
         {Case{"XDG_DOCUMENTS_DIR=\"/srv/docs\"", "/srv/docs"},
          Case{"XDG_DOCUMENTS_DIR=\"$HOME\"", home},
          Case{"XDG_DOCUMENTS_DIR=\"$HOME/a\\\"b\"", home + "/a\"b"},
          Case{"XDG_DOCUMENTS_DIR=\"relative/docs\"", ""},
          Case{"XDG_DOCUMENTS_DIR=\"$HOMEX/docs\"", ""},
          Case{"XDG_DOCUMENTS_DIR=$HOME/unquoted", ""}, Case{"XDG_DOCUMENTS_DIR=\"", ""},
          // No line for it: the platform's documents folder.
          Case{"# XDG_DOCUMENTS_DIR=\"/commented\"", home + "/Documents"},
          Case{"XDG_DOCUMENTS_DIRX=\"/other\"", home + "/Documents"}}) {
        WriteDirs(QByteArray(c.Line) + "\n");
        EXPECT_EQ(Shell("Personal"), c.Expected) << c.Line;
    }
}

TEST_F(RegistryTest, WithoutAUserFolderTheDocumentsAreThePlatforms) {
    // No user-dirs.dirs: whether or not the folder exists yet.
    EXPECT_EQ(Shell("Personal"), Home.path() + "/Documents");
    EXPECT_EQ(Shell("Desktop"), "");
    WriteDirs("XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n");
    EXPECT_EQ(Shell("Personal"), Home.path() + "/Documents"); // no line for it
    WriteDirs("XDG_DOCUMENTS_DIR=\"$HOME/Мои документы\"\n");
    EXPECT_EQ(Shell("Personal"), Home.path() + "/Мои документы"); // the user's folder comes first

    qputenv("HOME", ""); // no home: no documents folder, and never the root
    EXPECT_EQ(Shell("Personal"), "");
}

TEST_F(RegistryTest, WhatCannotBeReadIsTheEmptyText) {
    WriteDirs("XDG_DOCUMENTS_DIR=\"relative\"\n");
    EXPECT_EQ(Shell("Personal"), ""); // a line that cannot be read is no fallback
    EXPECT_EQ(Shell("Desktop"), "");
    EXPECT_EQ(Shell("AppData"), "");
    EXPECT_EQ(
        ReadRegistryString(RegistryRoot::LocalMachine, QLatin1String(ShellFoldersKey), "Desktop"),
        "");
    EXPECT_EQ(ReadRegistryString(RegistryRoot::CurrentUser, "Software\\Other", "Desktop"), "");

    qunsetenv("XDG_CONFIG_HOME");
    qputenv("HOME", ""); // no home: nothing is read, not even a file at the root
    EXPECT_EQ(Shell("Personal"), "");
    EXPECT_EQ(Shell("Programs"), "");
}

} // namespace
} // namespace kurvix

/*
 * Runs the real install into a temporary home, checks what it laid out, then uninstalls and
 * expects the home to be as it was. The steps depend on each other: the listing taken before the
 * install is the measure for the end, and the uninstaller works on the folder that the install
 * filled. Checks that need a desktop tool run that tool as a separate process.
 */
#include "detached.h"
#include "uninstall_fixture.h"

#include <QProcess>
#include <QStandardPaths>

namespace kurvix::testing {
namespace {

// `cmake --install` of this build tree into a program folder of a temporary
// home: the folder, the desktop integration and Install's saved-curve
// folders appear; the uninstaller then takes exactly these away again.
TEST(InstallStep, LaysOutTheProgramAndUninstallRemovesIt) {
    TempHome home;
    MakeFile(home.Path("Documents/own.txt"));
    // Taken after own.txt is made, so the comparison at the end shows both that the installed
    // entries are gone and that the user's file is still there. Tree lists names, not contents.
    const QStringList before = Tree(home.Home);
    const QString folder = home.Path("Kurvix");

    QProcess install;
    // This environment also drops DESTDIR, which CMake would put in front of each install path and
    // so lead the files out of the temporary home.
    install.setProcessEnvironment(home.Environment());
    install.start(CMAKE_PROGRAM, {"--install", BUILD_FOLDER, "--prefix", folder});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAllStandardError().toStdString();

    // Install ran once in the program folder and erased itself.
    EXPECT_TRUE(WaitUntilGone(folder + "/Delself.bat"));
    // Needs no wait of its own: the batch erases Install before its own file, so once Delself.bat
    // is gone Install is too.
    EXPECT_FALSE(QFile::exists(folder + "/Install"));
    for (const char* file : {"Kurvix", "Uninstall"})
        EXPECT_TRUE(QFileInfo(folder + "/" + file).isExecutable()) << file;
    EXPECT_TRUE(QFile::exists(folder + "/kurvix.svg"));
    for (const char* saved : {"Мои Графики/All", "Мои Графики/One"})
        EXPECT_TRUE(QFileInfo(home.Path("Documents/") + saved).isDir()) << saved;

    const QByteArray shortcut = ReadAll(home.Path("Desktop/Kurvix Графики кривых.desktop"));
    // The leading line break ties the match to the start of a line, so a key such as GenericName
    // cannot satisfy it.
    EXPECT_TRUE(shortcut.contains("\nName=Kurvix Графики кривых\n"));
    // The quotes keep a folder path with spaces in one piece, and %f stands for the file being
    // opened. The Uninstall entry takes no file and has no %f.
    EXPECT_TRUE(shortcut.contains("\nExec=\"" + folder.toUtf8() + "/Kurvix\" %f\n"));
    EXPECT_TRUE(
        shortcut.contains("MimeType=application/x-kurvix-curve;application/x-kurvix-curves;"));
    // The menu: the entries with the package's id, the group that holds them.
    const QString applications = home.Path(".local/share/applications/");
    const QByteArray entry = ReadAll(applications + "org.kurvix.Kurvix.desktop");
    EXPECT_TRUE(entry.contains("\nName=Kurvix\n"));
    EXPECT_TRUE(entry.contains("\nStartupWMClass=org.kurvix.Kurvix\n"));
    EXPECT_TRUE(ReadAll(applications + "org.kurvix.Kurvix.Uninstall.desktop")
                    .contains("\nExec=\"" + folder.toUtf8() + "/Uninstall\"\n"));
    EXPECT_TRUE(ReadAll(home.Path(".local/share/desktop-directories/kurvix-kurvix.directory"))
                    .contains("\nName=Kurvix\n"));
    // The menu file refers to the group and its entries by bare file name, so these names must
    // equal those of the files read above, or the group would lack its title or its entries.
    const QByteArray menu =
        ReadAll(home.Path(".config/menus/applications-merged/user-kurvix-kurvix.menu"));
    EXPECT_TRUE(menu.contains("<Directory>kurvix-kurvix.directory</Directory>"));
    EXPECT_TRUE(menu.contains("<Filename>org.kurvix.Kurvix.desktop</Filename>"));
    EXPECT_TRUE(menu.contains("<Filename>org.kurvix.Kurvix.Uninstall.desktop</Filename>"));
    for (const char* type : {"application-x-kurvix-curve", "application-x-kurvix-curves"})
        EXPECT_TRUE(QFile::exists(
            home.Path(".local/share/icons/hicolor/scalable/mimetypes/%1.svg").arg(type)));
    const QString mime = home.Path(".local/share/mime/");
    EXPECT_TRUE(ReadAll(mime + "packages/kurvix.xml").contains("<glob pattern=\"*.cvo\"/>"));
    if (!QStandardPaths::findExecutable("update-mime-database").isEmpty()) {
        // Both files are generated from packages/kurvix.xml by update-mime-database, so they can
        // be expected only where that tool exists. A line in globs2 reads weight:type:pattern,
        // hence the colon before the type.
        EXPECT_TRUE(QFile::exists(mime + "application/x-kurvix-curves.xml"));
        EXPECT_TRUE(ReadAll(mime + "globs2").contains(":application/x-kurvix-curve:*.cvo"));
    }
    if (!QStandardPaths::findExecutable("desktop-file-validate").isEmpty()) {
        for (const QString& file :
             {applications + "org.kurvix.Kurvix.desktop",
              applications + "org.kurvix.Kurvix.Uninstall.desktop",
              home.Path("Desktop/Kurvix Графики кривых.desktop"),
              home.Path(".local/share/desktop-directories/kurvix-kurvix.directory")}) {
            QProcess validate;
            validate.start("desktop-file-validate", {file});
            ASSERT_TRUE(validate.waitForFinished(10000));
            EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
        }
    }
    // A double-click on either type opens Kurvix: the desktop's default for it.
    if (QStandardPaths::findExecutable("gio").isEmpty() ||
        QStandardPaths::findExecutable("update-desktop-database").isEmpty()) {
        // Unlike the optional tools above, a missing one here fails the test, but without ending
        // it, so the uninstall below is still checked.
        ADD_FAILURE() << "gio or update-desktop-database is missing (scripts/packages)";
    } else {
        for (const QString type : {"application/x-kurvix-curve", "application/x-kurvix-curves"}) {
            QProcess gio;
            gio.setProcessEnvironment(home.Environment());
            gio.start("gio", {"mime", type});
            ASSERT_TRUE(gio.waitForFinished(10000));
            // The first line names the default application; other registered ones follow on later
            // lines. Testing its start, middle and end leaves the quotation marks around the type
            // out of the comparison.
            const QByteArray first = gio.readAllStandardOutput().split('\n').first();
            EXPECT_TRUE(first.startsWith("Default application for ") &&
                        first.contains(type.toUtf8()) &&
                        first.endsWith(": org.kurvix.Kurvix.desktop"))
                << first.toStdString();
        }
    }

    // Yes to removing the program, no to keeping the saved curves: kept folders would make the
    // last comparison fail.
    ScriptedAnswers answers({true, false});
    RunUninstall(folder, answers.Ask(), [](const QString& at, const QString& file) {
        EXPECT_TRUE(StartBatchDetached(at.toStdString(), file.toStdString()));
    });
    // The batch runs on after RunUninstall returns and removes the program folder itself, so the
    // home can be compared only once that folder is gone.
    EXPECT_TRUE(WaitUntilGone(folder));
    EXPECT_EQ(Tree(home.Home), before);
}

} // namespace
} // namespace kurvix::testing

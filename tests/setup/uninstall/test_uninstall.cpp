/*
 * Runs the uninstaller against throwaway homes and compares the file listings before and after.
 * Most cases let the fixture lay out an installed program, hand scripted answers and a batch
 * starter to RunUninstall, and compare Tree of the home with the entries expected to remain. The
 * starter decides what becomes of the batch file that removes the program folder: it is run in
 * this process, started detached, merely recorded, or dropped. Other cases check the batch text
 * alone, run in a child process with its own root, or start the built program without a display.
 */
#include "detached.h"
#include "uninstall_fixture.h"

#include <QProcess>
#include <QTemporaryDir>
#include <sys/wait.h>
#include <unistd.h>

namespace kurvix::testing {
namespace {

TEST_F(UninstallTest, NoToTheFirstQuestionChangesNothing) {
    // The listing covers the whole temporary root rather than the home, so a change beside the
    // home would show as well.
    const QStringList before = Tree(Home.Root.path());
    ScriptedAnswers answers({false});
    int started = 0;
    // The starter counts instead of running anything: a batch started after a No is caught even if
    // it would have changed no file.
    RunUninstall(Folder, answers.Ask(), [&](const QString&, const QString&) { ++started; });
    EXPECT_EQ(answers.Asked, QStringList({ConfirmQuestion}));
    EXPECT_EQ(started, 0);
    EXPECT_EQ(Tree(Home.Root.path()), before);
}

TEST_F(UninstallTest, YesThenYesKeepsTheSavedCurves) {
    ScriptedAnswers answers({true, true});
    RunUninstall(Folder, answers.Ask(), RunBatchHere);
    // The order of the two questions matters, since the scripted answers are handed out by
    // position. A Yes to the second one means keep.
    EXPECT_EQ(answers.Asked, QStringList({ConfirmQuestion, KeepCurvesQuestion}));
    EXPECT_EQ(Tree(Home.Home), Sorted(UsersOwn() + Curves()));
}

TEST_F(UninstallTest, YesThenNoErasesTheCurvesInEverySpelling) {
    // Differs from the fixture's folder in letter case, so on a case-sensitive file system it is a
    // second tree. Nothing of it is in the expected list, so both spellings must be erased.
    MakeFile(Home.Path("Documents/Мои графики/ALL/c.cva")); // the main program's spelling
    MakeFile(Home.Path("Documents/Мои Графики/All/.directory"));
    ScriptedAnswers answers({true, false});
    RunUninstall(Folder, answers.Ask(), RunBatchHere);
    // A hidden file is not erased, so its folder and the ones above it stay.
    EXPECT_EQ(Tree(Home.Home), Sorted(UsersOwn() << "Documents/Мои Графики"
                                                 << "Documents/Мои Графики/All"
                                                 << "Documents/Мои Графики/All/.directory"));
}

TEST_F(UninstallTest, ASubfolderKeepsItsParents) {
    // The file has a curve's extension but lies one level below One, and it must survive. The
    // fixture's One/b.cvo and the emptied All folder go, while One and its parent stay because
    // they are not empty.
    MakeFile(Home.Path("Documents/Мои Графики/One/old/c.cvo"));
    ScriptedAnswers answers({true, false});
    RunUninstall(Folder, answers.Ask(), RunBatchHere);
    EXPECT_EQ(Tree(Home.Home), Sorted(UsersOwn() << "Documents/Мои Графики"
                                                 << "Documents/Мои Графики/One"
                                                 << "Documents/Мои Графики/One/old"
                                                 << "Documents/Мои Графики/One/old/c.cvo"));
}

TEST_F(UninstallTest, ASecondRunAfterAPartialOneFinishesTheJob) {
    ScriptedAnswers first({true, true});
    RunUninstall(Folder, first.Ask(), [](const QString&, const QString&) {}); // batch never ran
    // Takes the place of a batch file left by an earlier run. The full comparison below fails if
    // the second run appends to it instead of replacing it.
    MakeFile(Folder + "/RemovKX.bat", "stale lines\r\n");
    ScriptedAnswers second({true, false});
    QString started;
    // The path is recorded and nothing is run, because the batch deletes itself and its text could
    // not be read afterwards.
    RunUninstall(Folder, second.Ask(),
                 [&](const QString&, const QString& file) { started = file; });
    EXPECT_EQ(started, Folder + "/RemovKX.bat");
    // The batch deletes its own file before it steps out to the parent, so the folder is empty by
    // the time it is removed by name.
    EXPECT_EQ(ReadAll(started), "@echo off\r\ndel Uninstall\r\ndel Comdlg32.ocx\r\n"
                                "del libstdc++.so.6\r\ndel RemovKX.bat\r\ncd ..\r\nrd Kurvix\r\n");
    RunBatchHere(Folder, started);
    EXPECT_EQ(Tree(Home.Home), UsersOwn());
}

TEST_F(UninstallTest, TheDetachedBatchRemovesTheProgramFolderFromItsParent) {
    ScriptedAnswers answers({true, true});
    RunUninstall(Folder, answers.Ask(), [](const QString& folder, const QString& file) {
        EXPECT_TRUE(StartBatchDetached(folder.toStdString(), file.toStdString()));
    });
    // The batch works in another process and may still be busy when RunUninstall returns. Listing
    // the home before the folder is gone would race with it.
    EXPECT_TRUE(WaitUntilGone(Folder));
    EXPECT_EQ(Tree(Home.Home), Sorted(UsersOwn() + Curves()));
}

// The program's own folders, each in turn a symbolic link to a folder of
// someone else's files: the uninstaller, told to erase the curves too, never
// enters the link, so every decoy behind it stays.
TEST_F(UninstallTest, NoFolderThatIsALinkIsEntered) {
    const char* links[] = {"Documents/Мои Графики",
                           "Documents/Мои Графики/All",
                           "Documents/Мои Графики/One",
                           "Kurvix/help.files",
                           "Kurvix/examples",
                           ".local/share/applications/Kurvix",
                           "Kurvix/RemovKX.bat",
                           ".local/share/desktop-directories",
                           ".config/menus/applications-merged",
                           ".local/share/icons/hicolor/scalable/mimetypes"};
    for (const char* link : links) {
        SCOPED_TRACE(link);
        // A fresh home for each link, because the previous round has already uninstalled its
        // program and left a link behind. The fixture's own Home and Folder play no part here.
        TempHome home;
        const QString folder = home.Path("Kurvix");
        // Names under Documents and .local are placed in the home, the others in the program
        // folder: help.htm becomes Kurvix/help.htm.
        for (const char* file :
             {"Kurvix", "Uninstall", "kurvix_office.so", "help.htm", "help.files/a.png",
              "examples/one.cvo", "Documents/Мои Графики/All/a.cva",
              "Documents/Мои Графики/One/b.cvo", ".local/share/applications/Kurvix/Kurvix.desktop"})
            MakeFile(QString(file).startsWith("Documents") || QString(file).startsWith(".local")
                         ? home.Path(file)
                         : folder + "/" + file);
        const QString decoys = home.Root.filePath("decoys");
        // The decoys carry names the uninstaller erases in its real folders, such as a.cva among
        // the curves or Kurvix.desktop in the menu group. Entering a link would therefore cost at
        // least one of them.
        for (const char* file : {"a.cva", "b.cvo", "a.png", "one.cvo", "Kurvix.desktop", "keep",
                                 "All/c.cva", "One/d.cvo", "kurvix-kurvix.directory",
                                 "user-kurvix-kurvix.menu", "application-x-kurvix-curve.svg"})
            MakeFile(decoys + "/" + file, "someone else's");
        const QString at = home.Path(link);
        // QFile::link fails if the name is taken, so a real folder made above has to go first. For
        // a link whose parent was not made, such as the one in .config/menus, the next line
        // creates it.
        if (QFileInfo(at).isDir()) QDir(at).removeRecursively();
        QDir().mkpath(QFileInfo(at).path());
        // The batch file's link must point to a file. Writing the batch through it would change
        // the text of keep but not the listing, which is why contents are compared below too.
        const QString target = QString(link).endsWith(".bat") ? decoys + "/keep" : decoys;
        ASSERT_TRUE(QFile::link(target, at));
        const QStringList before = Tree(decoys);

        ScriptedAnswers answers({true, false});
        RunUninstall(folder, answers.Ask(), RunBatchHere);
        EXPECT_EQ(Tree(decoys), before);
        for (const QString& file : before) {
            // The listing also holds the folders All and One, which have no text to compare.
            if (QFileInfo(decoys + "/" + file).isFile()) {
                EXPECT_EQ(ReadAll(decoys + "/" + file), "someone else's") << file.toStdString();
            }
        }
    }
}

// The file types' and the desktop's databases are rebuilt by the system's
// programs only: ones of the same names put first in PATH never run.
TEST_F(UninstallTest, AProgramPlantedInPathNeverRuns) {
    MakeFile(Home.Path(".local/share/mime/packages/other.xml")); // the database stays: rebuilt
    MakeFile(Home.Path(".local/share/applications/mimeinfo.cache"));
    const QString bin = Home.Root.filePath("bin");
    const QString marker = Home.Root.filePath("planted-ran");
    for (const char* program : {"/update-mime-database", "/update-desktop-database"}) {
        MakeFile(bin + program, "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n");
        // Without the execute permission a search of PATH would pass over the planted program, and
        // the test would prove nothing.
        QFile::setPermissions(bin + program,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // PATH belongs to the whole process, so it is saved here and put back before the checks; later
    // tests see the usual one.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ":" + path);
    ScriptedAnswers answers({true, true});
    RunUninstall(Folder, answers.Ask(), RunBatchHere);
    qputenv("PATH", path);
    EXPECT_FALSE(QFile::exists(marker));
    // Shows that the run did reach the file types, so the missing marker is not the result of an
    // uninstaller that did nothing.
    EXPECT_FALSE(QFile::exists(Home.Path(".local/share/mime/packages/kurvix.xml")));
}

TEST(UninstallBatchLines, TheLastLineRemovesTheFolderByItsName) {
    struct Case {
        const char* Folder;
        const char* LastLine;
    };
    // A trailing slash does not change the name, and blanks in it are kept. The root has no name
    // to give, and a name with a line break is dropped whole: otherwise "del *" would become a
    // batch line of its own.
    for (const Case& c : {Case{"/home/u/Kurvix", "rd Kurvix"}, Case{"/home/u/Kurvix/", "rd Kurvix"},
                          Case{"/opt/Графики кривых", "rd Графики кривых"}, Case{"/", "rd "},
                          Case{"/home/u/a\r\ndel *", "rd "}}) {
        EXPECT_EQ(RemoveBatchLines(c.Folder).back(), c.LastLine) << c.Folder;
    }
}

// The shell folders cannot be read: the settings give no desktop, documents
// or menu folder. The paths would start at the root, so the uninstaller runs
// in a copy of this process shut in a temporary root, where the files of the
// program's names must stay.
TEST(UninstallWithoutShellFolders, ErasesNothingAtTheRoot) {
    QTemporaryDir root;
    const QStringList atRoot = {"Kurvix",
                                "Kurvix/Kurvix.desktop",
                                "Kurvix Графики кривых.desktop",
                                "mime",
                                "mime/packages",
                                "mime/packages/kurvix.xml",
                                "Мои Графики",
                                "Мои Графики/All",
                                "Мои Графики/All/a.cva",
                                "Мои Графики/One",
                                "Мои Графики/One/b.cvo"};
    // Entries without a dot are folders, which come into being with the files inside them.
    for (const QString& path : atRoot)
        if (path.contains('.')) MakeFile(root.filePath(path));
    for (const char* file : {"Kurvix", "Uninstall", "help.htm"})
        MakeFile(root.filePath("prog/") + file);

    // A change of root cannot be taken back and would affect the tests that follow, so it happens
    // in a child process.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // chroot leaves the working directory where it was, outside the new root, hence the chdir.
        // Code 77 tells a missing right apart from the results 0 and 1 below.
        if (chroot(root.path().toLocal8Bit().constData()) != 0 || chdir("/") != 0) _exit(77);
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            unsetenv(name);
        ScriptedAnswers answers({true, false});
        RunUninstall("/prog", answers.Ask(), RunBatchHere);
        // _exit skips the destructors, so the child does not try to remove the temporary root the
        // parent still has to examine. Code 0 says that both questions were asked, so the run went
        // past the confirmation.
        _exit(answers.Asked.size() == 2 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The exit code has a meaning only if the child ended by itself; a crash stops the test here.
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "a temporary root needs the right to chroot";
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The list above is not in sorted order: a blank sorts before a slash, so "Kurvix Графики
    // кривых.desktop" comes ahead of "Kurvix/Kurvix.desktop".
    QStringList expected = atRoot;
    expected.sort();
    EXPECT_EQ(Tree(root.path()), expected); // the program folder is gone, nothing else
}

TEST_F(UninstallTest, ShellFoldersThatCannotBeReadAreLeftAlone) {
    // Both values are bare relative names, neither absolute nor based on $HOME, and count as
    // unreadable. The curves stay although the second answer asks to erase them, and so does the
    // desktop shortcut.
    MakeFile(Home.Path(".config/user-dirs.dirs"),
             "XDG_DESKTOP_DIR=\"Desktop\"\nXDG_DOCUMENTS_DIR=\"Documents\"\n");
    ScriptedAnswers answers({true, false});
    RunUninstall(Folder, answers.Ask(), RunBatchHere);
    // The menu folder comes from the data folder and is still known.
    QStringList expected = UsersOwn() + Curves();
    expected << "Desktop/Kurvix Графики кривых.desktop";
    EXPECT_EQ(Tree(Home.Home), Sorted(expected));
}

TEST_F(UninstallTest, WithoutUserFoldersTheSavedCurvesAreInThePlatformsDocuments) {
    MakeFile(Home.Path(".config/user-dirs.dirs"), "# no folders\n");
    ScriptedAnswers answers({true, false});
    RunUninstall(Folder, answers.Ask(), RunBatchHere);
    // The desktop has no such fallback: its shortcut stays.
    EXPECT_EQ(Tree(Home.Home), Sorted(UsersOwn() << "Desktop/Kurvix Графики кривых.desktop"));
}

// Where no display can show the questions, nobody can answer them: the
// program ends at once, with one line on stderr and a non-zero code.
TEST_F(UninstallTest, WithoutADisplayTheProgramAsksNothingAndChangesNothing) {
    // The fixture's Uninstall is a mere placeholder. It is removed first because QFile::copy does
    // not overwrite an existing file.
    ASSERT_TRUE(QFile::remove(Folder + "/Uninstall"));
    ASSERT_TRUE(QFile::copy(UNINSTALL_PROGRAM, Folder + "/Uninstall"));
    QTemporaryDir runtime; // for the Wayland client, which asks for one
    const QStringList before = Tree(Home.Root.path());
    const QList<QStringList> settings = {
        {},
        {"QT_QPA_PLATFORM=offscreen"},
        {"QT_QPA_PLATFORM=minimal"},
        {"DISPLAY=:65000"}, // no server there
        {"QT_QPA_PLATFORM=xcb", "DISPLAY=:65000"},
        {"WAYLAND_DISPLAY=nowhere", "XDG_RUNTIME_DIR=" + runtime.path()},
        {"QT_QPA_PLATFORM=wayland", "WAYLAND_DISPLAY=nowhere", "XDG_RUNTIME_DIR=" + runtime.path()},
    };
    for (const QStringList& setting : settings) {
        SCOPED_TRACE(setting.join(' ').toStdString());
        QProcessEnvironment environment = Home.Environment();
        // Display settings inherited from the tester's session would let the program open its
        // question on a real screen and wait for an answer.
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
            environment.remove(name);
        // The text is split at the first equals sign: "DISPLAY=:65000" gives the name DISPLAY and
        // the value ":65000".
        for (const QString& variable : setting)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        QProcess uninstall;
        uninstall.setProcessEnvironment(environment);
        uninstall.start(Folder + "/Uninstall", {});
        ASSERT_TRUE(uninstall.waitForFinished(10000));
        // A platform plugin that aborts the program would show up here as a crash, which the exit
        // code alone does not tell reliably.
        EXPECT_EQ(uninstall.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(uninstall.exitCode(), 1);
        // All of stderr is compared, so an extra message from Qt fails the test as well.
        EXPECT_EQ(QString::fromUtf8(uninstall.readAllStandardError()),
                  "Uninstall: no display can show the question; nothing was removed\n");
        EXPECT_EQ(Tree(Home.Root.path()), before);
    }
}

} // namespace
} // namespace kurvix::testing

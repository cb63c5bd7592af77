#include "batch.h"
#include "install_steps.h"
#include "temp_home.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

using testing::MakeFile;
using testing::ReadAll;
using testing::TempHome;
using testing::Tree;
using testing::WaitUntilGone;

const QStringList SavedFolders = {"Мои Графики", "Мои Графики/All", "Мои Графики/One"};

class InstallTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Folder)); }

    // Runs a copy of the Install program named `name` from the program folder
    // and waits until it has ended.
    void RunProgram(const QString& name) {
        ASSERT_TRUE(QFile::copy(INSTALL_PROGRAM, Folder + "/" + name));
        QProcess process;
        process.setProcessEnvironment(Home.Environment());
        process.setWorkingDirectory(Folder);
        process.start(Folder + "/" + name, {});
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.readAllStandardOutput() + process.readAllStandardError(), "");
    }

    TempHome Home;
    QString Folder = Home.Path("Kurvix");
    QString Documents = Home.Path("Documents");
};

TEST_F(InstallTest, MakesTheThreeFoldersAndErasesItselfOnceEnded) {
    MakeFile(Folder + "/Kurvix");
    RunProgram("Install");
    EXPECT_EQ(Tree(Documents), SavedFolders);
    EXPECT_TRUE(WaitUntilGone(Folder + "/Delself.bat"));
    EXPECT_EQ(Tree(Folder), QStringList({"Kurvix"}));
}

TEST_F(InstallTest, ASecondRunMakesNothingAndStillErasesItself) {
    // The main program's spelling of the folder counts as the same folder.
    for (const char* folder : {"Мои графики/ALL", "Мои графики/one"})
        QDir().mkpath(Documents + "/" + folder);
    MakeFile(Documents + "/Мои графики/ALL/saved.cva");
    const QStringList before = Tree(Documents);
    RunProgram("Install");
    EXPECT_EQ(Tree(Documents), before);
    EXPECT_TRUE(WaitUntilGone(Folder + "/Delself.bat"));
    EXPECT_TRUE(Tree(Folder).isEmpty());
}

TEST_F(InstallTest, WithoutUserFoldersThePlatformsDocumentsFolderIsUsed) {
    // Many desktops have no user-dirs file; its documents folder need not exist.
    QFile::remove(Home.Path(".config/user-dirs.dirs"));
    QDir(Documents).removeRecursively();
    RunInstall(Folder, "Install", [](const QString&, const QString&) {});
    EXPECT_EQ(Tree(Documents), SavedFolders);
}

TEST_F(InstallTest, NothingIsEverMadeAtTheRoot) {
    const QString atRoot = "/" + SavedCurvesFolder;
    if (QFileInfo::exists(atRoot))
        GTEST_SKIP() << "the root already holds " << atRoot.toStdString();
    QFile::remove(Home.Path(".config/user-dirs.dirs"));
    int started = 0;
    const BatchStarter count = [&](const QString&, const QString&) { ++started; };
    qputenv("HOME", ""); // no documents folder at all
    RunInstall(Folder, "Install", count);
    qputenv("HOME", Home.Home.toUtf8());
    for (const char* dirs :
         {"XDG_DOCUMENTS_DIR=\"/\"\n", "XDG_DOCUMENTS_DIR=\"/Documents-kurvix-test\"\n"}) {
        MakeFile(Home.Path(".config/user-dirs.dirs"), dirs);
        RunInstall(Folder, "Install", count);
    }
    const bool made = QFileInfo::exists(atRoot) || QFileInfo::exists("/Documents-kurvix-test");
    QDir(atRoot).removeRecursively();
    QDir("/Documents-kurvix-test").removeRecursively();
    EXPECT_FALSE(made);
    EXPECT_EQ(started, 3); // the program still erases itself
}

TEST_F(InstallTest, ACopyUnderAnotherNameErasesThatName) {
    MakeFile(Folder + "/Install");
    MakeFile(Folder + "/Setup");
    RunProgram("Setup Kurvix");
    EXPECT_TRUE(WaitUntilGone(Folder + "/Delself.bat"));
    EXPECT_EQ(Tree(Folder), QStringList({"Install", "Setup"}));
}

TEST_F(InstallTest, TheBatchFileGetsFiveLinesMoreOnEveryRun) {
    std::vector<QString> started;
    const BatchStarter record = [&](const QString& folder, const QString& file) {
        EXPECT_EQ(folder, Folder);
        started.push_back(file);
    };
    RunInstall(Folder, "Install", record);
    const QByteArray lines = "@echo off\r\n:try\r\ndel Install\r\nif exist Install goto try\r\n"
                             "del Delself.bat\r\n";
    EXPECT_EQ(ReadAll(Folder + "/Delself.bat"), lines);
    RunInstall(Folder, "Install", record);
    EXPECT_EQ(ReadAll(Folder + "/Delself.bat"), lines + lines);
    EXPECT_EQ(started, std::vector<QString>(2, Folder + "/Delself.bat"));
    EXPECT_EQ(Tree(Documents), SavedFolders);

    // Run as the detached copy would: the doubled lines end too.
    MakeFile(Folder + "/Install");
    RunBatch(ReadBatchLines((Folder + "/Delself.bat").toStdString()), Folder.toStdString());
    EXPECT_TRUE(Tree(Folder).isEmpty());
}

TEST_F(InstallTest, ANameThatCannotStandInABatchLineGetsNoBatchFile) {
    int started = 0;
    for (const char* name : {"Inst*", "Install?", "a\nb"})
        RunInstall(Folder, name, [&](const QString&, const QString&) { ++started; });
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(Tree(Folder).isEmpty());
    EXPECT_EQ(Tree(Documents), SavedFolders);
}

// The saved-curve folders and the batch file, each in turn a symbolic link to
// someone else's files: nothing is made or written behind the link, and the
// batch that runs holds only the program's own lines.
TEST_F(InstallTest, NothingIsMadeOrWrittenThroughALink) {
    struct Case {
        const char* Link;
        QStringList Made; // what the documents folder holds afterwards
    };
    const Case cases[] = {
        {"Documents/Мои Графики", {"Мои Графики"}},
        {"Documents/Мои Графики/All", {"Мои Графики", "Мои Графики/All", "Мои Графики/One"}},
        {"Kurvix/Delself.bat", SavedFolders},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Link);
        TempHome home;
        const QString folder = home.Path("Kurvix");
        QDir().mkpath(folder);
        MakeFile(folder + "/Install");
        const QString decoys = home.Root.filePath("decoys");
        MakeFile(decoys + "/keep", "someone else's");
        MakeFile(decoys + "/victim.bat", "del " + decoys.toUtf8() + "/keep\r\n");
        const QString at = home.Path(c.Link);
        QDir().mkpath(QFileInfo(at).path());
        const bool batch = QString(c.Link).endsWith(".bat");
        ASSERT_TRUE(QFile::link(batch ? decoys + "/victim.bat" : decoys, at));
        const QStringList before = Tree(decoys);

        QString started;
        RunInstall(folder, "Install", [&](const QString&, const QString& file) { started = file; });
        EXPECT_EQ(Tree(decoys), before);
        EXPECT_EQ(ReadAll(decoys + "/victim.bat"), "del " + decoys.toUtf8() + "/keep\r\n");
        EXPECT_EQ(Tree(home.Path("Documents")), c.Made);
        ASSERT_EQ(started, folder + "/Delself.bat");
        EXPECT_FALSE(QFileInfo(started).isSymLink());
        RunBatch(ReadBatchLines(started.toStdString()), folder.toStdString());
        EXPECT_EQ(Tree(decoys), before);
        EXPECT_TRUE(Tree(folder).isEmpty());
    }
}

// A package's layout has no Install: the program makes the saved-curve folders
// on the user's first start, once; a user who removes them keeps them removed.
// In a program folder the program makes none (Install does).
TEST(FirstStart, FromAPackagesLayoutMakesTheFoldersOnce) {
    TempHome home;
    const QString prefix = home.Root.filePath("usr");
    QDir().mkpath(prefix + "/share/kurvix");
    QDir().mkpath(prefix + "/lib/kurvix");
    QDir().mkpath(home.Path("Kurvix"));
    const QString packaged = prefix + "/lib/kurvix/Kurvix";
    const QString inFolder = home.Path("Kurvix/Kurvix");
    ASSERT_TRUE(QFile::copy(KURVIX_PROGRAM, packaged));
    ASSERT_TRUE(QFile::copy(KURVIX_PROGRAM, inFolder));
    // The editor's module sits beside the program.
    const QString editorModule = QFileInfo(KURVIX_PROGRAM).dir().filePath("kurvix_editor.so");
    for (const QString& program : {packaged, inFolder})
        ASSERT_TRUE(
            QFile::copy(editorModule, QFileInfo(program).dir().filePath("kurvix_editor.so")));
    const auto start = [&](const QString& program, const QProcessEnvironment& environment) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, {});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    };
    QProcessEnvironment environment = home.Environment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("KURVIX_QUIT_WHEN_SHOWN", "1");
    const QString documents = home.Path("Documents");

    start(inFolder, environment);
    EXPECT_TRUE(Tree(documents).isEmpty());

    // A documents folder that cannot be found: nothing is made, nor recorded.
    MakeFile(home.Path(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/none/Documents\"\n");
    start(packaged, environment);
    EXPECT_FALSE(QFileInfo::exists(home.Path("none")));

    MakeFile(home.Path(".config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\n");
    start(packaged, environment);
    EXPECT_EQ(Tree(documents), SavedFolders);
    ASSERT_TRUE(QDir(documents + "/Мои Графики").removeRecursively());
    start(packaged, environment);
    EXPECT_TRUE(Tree(documents).isEmpty());
}

TEST(InstallBatchLines, NameTheFileUnderWhichTheProgramRuns) {
    // No suffix here: a dot in the name is part of the name.
    EXPECT_EQ(SelfDeleteLines("Install.old")[2], "del Install.old");
    EXPECT_EQ(SelfDeleteLines("Установка")[3], "if exist Установка goto try");
}

} // namespace
} // namespace kurvix

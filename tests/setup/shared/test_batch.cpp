#include "batch.h"
#include "detached.h"
#include "temp_home.h"

#include <gtest/gtest.h>

namespace kurvix {
namespace {

using testing::MakeFile;
using testing::ReadAll;
using testing::Tree;
using testing::WaitUntilGone;

class BatchTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Folder)); }
    void Run(const std::vector<std::string>& lines, const BatchLimits& limits = {}) {
        RunBatch(lines, Folder.toStdString(), limits);
    }
    QTemporaryDir Dir;
    QString Folder = Dir.filePath("Kurvix");
};

const std::vector<std::string> SelfDelete = {"@echo off", ":try", "del Install",
                                             "if exist Install goto try", "del Delself.bat"};

TEST_F(BatchTest, TheRetryLoopEndsOnceTheFileIsErased) {
    MakeFile(Folder + "/Install");
    MakeFile(Folder + "/Delself.bat");
    MakeFile(Folder + "/Kurvix");
    Run(SelfDelete);
    EXPECT_EQ(Tree(Folder), QStringList({"Kurvix"}));
}

TEST_F(BatchTest, ARetryLoopWhoseFileCannotBeErasedEndsAtTheLimit) {
    QDir().mkdir(Folder + "/Install"); // del never erases a folder: the loop cannot succeed
    MakeFile(Folder + "/Delself.bat");
    Run(SelfDelete, {5, std::chrono::milliseconds(1)});
    // The batch ended inside the loop, before its last line.
    EXPECT_EQ(Tree(Folder), QStringList({"Delself.bat", "Install"}));
}

TEST_F(BatchTest, CdUpAndRdRemoveTheFolderFromItsParent) {
    MakeFile(Folder + "/Uninstall");
    MakeFile(Folder + "/RemovKX.bat");
    MakeFile(Dir.filePath("Other/keep"));
    Run({"@echo off", "del Uninstall", "del Comdlg32.ocx", "del libstdc++.so.6", "del RemovKX.bat",
         "cd ..", "rd Kurvix"});
    EXPECT_EQ(Tree(Dir.path()), QStringList({"Other", "Other/keep"}));
}

TEST_F(BatchTest, OnlyItsOwnCommandsDoAnything) {
    MakeFile(Folder + "/a.cvo");
    MakeFile(Folder + "/b c");
    MakeFile(Folder + "/b");
    Run({"ECHO hello > echoed", "copy a.cvo copied", "start Kurvix", "rem del a.cvo",
         "if exist a.cvo del a.cvo", "mkdir made", "  DEL  \"b c\"  ", "touch x", "del", "rd",
         "cd nowhere", "del a.*"});
    EXPECT_EQ(Tree(Folder), QStringList({"b"}));
}

TEST_F(BatchTest, JumpsSearchForwardThenFromTheTopAndIgnoreCase) {
    MakeFile(Folder + "/1");
    MakeFile(Folder + "/2");
    MakeFile(Folder + "/3");
    MakeFile(Folder + "/4");
    // The jump back to ":BACK" searches on from the jump and wraps to the top; a
    // jump to a label that is not there ends the batch.
    Run({"goto start", ":back", "del 2", "goto end", ":Start", "del 1", "if exist 2 GOTO :BACK",
         "del 3", ":END", "goto nowhere", "del 4"},
        {300, std::chrono::milliseconds(1)});
    EXPECT_EQ(Tree(Folder), QStringList({"3", "4"}));
}

// Commands aimed outside the batch's folder, straight or through a link
// inside it: nothing outside changes; inside, only what is named goes.
TEST_F(BatchTest, NothingOutsideItsFolderIsTouched) {
    const QString outside = Dir.filePath("Other");
    for (const char* file : {"keep", "a.cvo", "empty/.x", "Kurvix"})
        MakeFile(outside + "/" + file);
    QDir().mkpath(outside + "/gone");
    QFile::link(outside, Folder + "/link");
    MakeFile(Folder + "/mine");
    MakeFile(Folder + "/sub/own");
    const QStringList before = Tree(outside);
    const std::string abs = outside.toStdString();
    Run({"del " + abs + "/*.*", "del " + abs + "/keep", "rd " + abs + "/gone", "del ../Other/keep",
         "del sub/../../Other/a.cvo", "del link/*.*", "del link/keep", "rd link/gone",
         "if exist link/keep del mine", "cd ..", "del Other/keep", "rd Other/gone", "cd Other",
         "del *.*", "cd " + abs, "del keep", "cd ../Kurvix/sub", "del own"});
    EXPECT_EQ(Tree(outside), before);
    EXPECT_EQ(Tree(Folder), QStringList({"link", "mine", "sub"}));
}

TEST(BatchFile, LinesEndWithCrLfAndAppendOrReplace) {
    QTemporaryDir dir;
    const std::filesystem::path file = dir.filePath("x.bat").toStdString();
    ASSERT_TRUE(WriteBatchFile(file, {"@echo off", "del Мои"}, true));
    ASSERT_TRUE(WriteBatchFile(file, {"del a"}, true));
    EXPECT_EQ(ReadAll(dir.filePath("x.bat")), "@echo off\r\ndel Мои\r\ndel a\r\n");
    EXPECT_EQ(ReadBatchLines(file), std::vector<std::string>({"@echo off", "del Мои", "del a"}));
    ASSERT_TRUE(WriteBatchFile(file, {"rd "}, false));
    EXPECT_EQ(ReadAll(dir.filePath("x.bat")), "rd \r\n");

    // A link in the batch file's place, to a file or nowhere, is replaced by a
    // regular file, appending or not; its target stays as it was.
    for (const bool append : {true, false}) {
        for (const char* target : {"victim.bat", "absent.bat"}) {
            QFile::remove(dir.filePath("x.bat"));
            MakeFile(dir.filePath("victim.bat"), "del *.*\r\n");
            QFile::link(dir.filePath(target), dir.filePath("x.bat"));
            EXPECT_TRUE(ReadBatchLines(file).empty()); // never read through a link either
            ASSERT_TRUE(WriteBatchFile(file, {"del a"}, append));
            EXPECT_FALSE(QFileInfo(dir.filePath("x.bat")).isSymLink());
            EXPECT_EQ(ReadAll(dir.filePath("x.bat")), "del a\r\n");
            EXPECT_EQ(ReadAll(dir.filePath("victim.bat")), "del *.*\r\n");
            EXPECT_FALSE(QFile::exists(dir.filePath("absent.bat")));
        }
    }
    EXPECT_FALSE(WriteBatchFile(dir.filePath("no/x.bat").toStdString(), {"x"}, false));
    EXPECT_TRUE(ReadBatchLines(dir.filePath("none.bat").toStdString()).empty());

    for (const char* name : {"a*", "a?", "a\"b", "a\r\nb", "", "  "})
        EXPECT_FALSE(IsLiteralBatchName(name)) << name;
    for (const char* name : {"Install", "Setup Kurvix", "Установка"})
        EXPECT_TRUE(IsLiteralBatchName(name)) << name;
}

TEST_F(BatchTest, ADetachedBatchRunsInItsFolderAfterTheCallReturns) {
    MakeFile(Folder + "/Install");
    ASSERT_TRUE(WriteBatchFile((Folder + "/Delself.bat").toStdString(), SelfDelete, false));
    // Started from elsewhere: the batch still acts in its folder.
    ASSERT_TRUE(StartBatchDetached(Folder.toStdString(), (Folder + "/Delself.bat").toStdString()));
    EXPECT_TRUE(WaitUntilGone(Folder + "/Delself.bat"));
    EXPECT_TRUE(Tree(Folder).isEmpty());
}

} // namespace
} // namespace kurvix

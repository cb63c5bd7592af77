/*
 * Checks wildcard matching on bare names first, then the erase, remove and look-up helpers on real
 * entries. FileOpsTest gives each test a temporary folder of its own, whose path Base() hands over
 * as the base that patterns are relative to. The tests fill it with MakeFile, call the helpers and
 * compare what Tree lists afterwards.
 */
#include "file_ops.h"
#include "temp_home.h"

#include <gtest/gtest.h>

namespace kurvix {
namespace {

using testing::MakeFile;
using testing::Tree;

TEST(WildcardMatch, Patterns) {
    struct Case {
        const char* Name;
        const char* Pattern;
        bool Matches;
    };
    // A final ".*" also accepts a name without a dot, a leading dot needs a dot in the pattern,
    // and case counts. "*ab?" on "abcabd" needs a retry: matching "ab" at the start leaves "abd"
    // over, so the star has to take "abc" before "ab?" fits the rest.
    for (const Case& c :
         {Case{"curve.cvo", "*.*", true}, Case{"Kurvix", "*.*", true},
          Case{".directory", "*.*", false}, Case{".directory", ".*", true},
          Case{"Kurvix", "Kurvix.*", true}, Case{"Kurvix.old", "Kurvix.*", true},
          Case{"Kurvi", "Kurvix.*", false}, Case{"a.cvo", "*.cva", false},
          Case{"A.CVO", "*.cvo", false}, Case{"ab", "a?", true}, Case{"a", "a?", false},
          Case{"a.b.c", "*.c", true}, Case{"abcabd", "*ab?", true}, Case{"x", "", false},
          Case{"Мои", "М*", true}}) {
        EXPECT_EQ(WildcardMatch(c.Name, c.Pattern), c.Matches) << c.Name << " ~ " << c.Pattern;
    }
    // A long run of stars must not take exponential time.
    EXPECT_FALSE(WildcardMatch(std::string(200, 'a'), std::string(50, '*') + "b"));
}

class FileOpsTest : public ::testing::Test {
protected:
    std::filesystem::path Base() const { return Dir.path().toStdString(); }
    QTemporaryDir Dir;
};

TEST_F(FileOpsTest, AWildcardErasesFilesOnlyNeverFoldersOrHiddenOnes) {
    MakeFile(Dir.filePath("a.cva"));
    MakeFile(Dir.filePath("b"));
    MakeFile(Dir.filePath(".directory"));
    MakeFile(Dir.filePath("sub/c.cva"));
    MakeFile(Dir.filePath("../outside.cva"));
    QFile::link(Dir.filePath("../outside.cva"), Dir.filePath("link.cva"));
    DeleteMatching(Base(), "*.*");
    EXPECT_EQ(Tree(Dir.path()), QStringList({".directory", "sub", "sub/c.cva"}));
    EXPECT_TRUE(QFile::exists(Dir.filePath("../outside.cva"))); // a link goes, its target stays
    // The file lies beside the temporary folder, so the cleanup of Dir would leave it behind.
    QFile::remove(Dir.filePath("../outside.cva"));
}

TEST_F(FileOpsTest, PlainNamesAndFailuresAreQuiet) {
    MakeFile(Dir.filePath("My Install"));
    MakeFile(Dir.filePath("My"));
    // The space belongs to the name: split there, the call would erase "My" as well.
    DeleteMatching(Base(), "My Install");
    DeleteMatching(Base(), "missing");
    DeleteMatching(Base(), "nofolder/*.*");
    DeleteMatching(Base(), {});
    DeleteMatching({}, "My");
    QDir().mkdir(Dir.filePath("folder"));
    DeleteMatching(Base(), "folder"); // del never erases a folder
    EXPECT_EQ(Tree(Dir.path()), QStringList({"My", "folder"}));

    MakeFile(Dir.filePath("full/file"));
    // Of these four only "folder" goes: "full" holds a file, "My" is a file and "missing" does not
    // exist.
    RemoveEmptyFolder(Base(), "full");
    RemoveEmptyFolder(Base(), "My");
    RemoveEmptyFolder(Base(), "missing");
    RemoveEmptyFolder(Base(), "folder");
    EXPECT_EQ(Tree(Dir.path()), QStringList({"My", "full", "full/file"}));
    EXPECT_TRUE(AnyMatches(Base(), "full/*"));
    EXPECT_FALSE(AnyMatches(Base(), "*.cvo"));
}

} // namespace
} // namespace kurvix

/*
 * Checks that a folder path is matched to the folders on disk without regard to case, on a fresh
 * temporary tree for each test. Make creates folders, In puts the root before a relative path, and
 * the results of the lookup are compared as whole paths. The tree needs a file system that tells
 * case apart, since one test keeps two spellings side by side.
 */
#include "curve_folders.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

class FolderTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Root.isValid()); }
    void Make(const QString& path) { ASSERT_TRUE(QDir(Root.path()).mkpath(path)); }
    QString In(const QString& path) const { return Root.path() + u'/' + path; }
    QTemporaryDir Root;
};

TEST_F(FolderTest, PartsMatchWithoutRegardToCase) {
    Make(QStringLiteral("Документы/Мои Графики/ONE"));
    Make(QStringLiteral("Документы/Мои Графики/All"));
    struct Case {
        QString Asked, Found;
    };
    // In the last case the double slash and the trailing one go, but the "." part stays. Two
    // blanks inside a name make it a different name, so nothing matches from there on.
    const Case cases[] = {
        {"Документы/Мои графики/One", "Документы/Мои Графики/ONE"},
        {"ДОКУМЕНТЫ/мои графики/all", "Документы/Мои Графики/All"},
        {"Документы/Мои Графики/All", "Документы/Мои Графики/All"},
        // From the first part that matches nothing the rest stays as asked.
        {"документы/Мои графики/Два/Три", "Документы/Мои Графики/Два/Три"},
        {"Документы/Мои  графики/One", "Документы/Мои  графики/One"},
        {"Документы//Мои графики/./One/", "Документы/Мои Графики/./ONE"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResolveFolderCase(In(c.Asked)), In(c.Found)) << c.Asked.toStdString();
}

TEST_F(FolderTest, ExistingSpellingWinsOverOtherCases) {
    Make(QStringLiteral("Мои Графики/One"));
    // Capital Г sorts before small г, which decides the last check below.
    Make(QStringLiteral("Мои графики/One"));
    EXPECT_EQ(ResolveFolderCase(In("Мои графики/One")), In("Мои графики/One"));
    EXPECT_EQ(ResolveFolderCase(In("Мои Графики/One")), In("Мои Графики/One"));
    // Of two that differ only in case from the asked one, the first in name order.
    EXPECT_EQ(ResolveFolderCase(In("МОИ ГРАФИКИ/One")), In("Мои Графики/One"));
}

TEST_F(FolderTest, SavedCurvesFolders) {
    Make(QStringLiteral("Мои Графики/One"));
    Make(QStringLiteral("Мои Графики/All"));
    EXPECT_EQ(SavedCurvesFolderPath(Root.path(), SavedCurvesFolder::One), In("Мои Графики/One"));
    EXPECT_EQ(SavedCurvesFolderPath(Root.path(), SavedCurvesFolder::All), In("Мои Графики/All"));
    // Not installed: the folders as the program names them.
    const QString bare = Root.path() + "/x";
    EXPECT_EQ(SavedCurvesFolderPath(bare, SavedCurvesFolder::One), bare + "/Мои графики/One");
    // An empty root gives a path from "/", not a relative one.
    EXPECT_EQ(SavedCurvesFolderPath(QString(), SavedCurvesFolder::All), "/Мои графики/All");
}

} // namespace
} // namespace kurvix

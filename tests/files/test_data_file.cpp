#include "all_curves_file.h"
#include "cp1251.h"
#include "curve_file.h"
#include "curve_switching.h"
#include "data_file.h"
#include "startup.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>

namespace kurvix {
namespace {

// A table as one line: "[names] | x:y x:y | x:y" (one part per curve column).
std::string Describe(const DataTable& table) {
    QString out = QStringLiteral("[") + table.Names.join(u',') + QStringLiteral("]");
    for (const std::vector<GridPoint>& points : table.Curves) {
        out += QStringLiteral(" |");
        for (const GridPoint& p : points)
            out += u' ' + p.first + u':' + p.second;
    }
    return out.toStdString();
}

// Each line is the pattern with %1 replaced by its index, counted from 0: three lines of "%1;1"
// are 0;1, 1;1 and 2;1, and the last also ends in a line feed.
QString Lines(int count, const QString& pattern) {
    QString text;
    for (int i = 0; i < count; ++i)
        text += pattern.arg(i) + u'\n';
    return text;
}

struct ReadCase {
    const char* Name;
    QString Text;
    std::string Table;
};

// A failing case reads as its name in ctest's log.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.Name;
}

class DataReaderTest : public testing::TestWithParam<ReadCase> {};

TEST_P(DataReaderTest, ReadsTheTable) {
    EXPECT_EQ(Describe(ReadDataTable(GetParam().Text)), GetParam().Table);
}

// Column 1 is x and each later column a curve, with a point only where both cells are numbers. In
// "1;;3" and "2;5;6" the first row gives curve 1 nothing and curve 2 the point 1:3, hence "2:5 |
// 1:3 2:6". Tabs and blanks differ in this: two tabs enclose an empty cell, while a run of blanks
// is one separator.
const ReadCase ReadCases[] = {
    {"Tabs", "1\t2\n3\t4\n", "[] | 1:2 3:4"},
    {"SemicolonsWithDecimalCommas", "1,5;2,5\n-3;4,25\n", "[] | 1.5:2.5 -3:4.25"},
    {"CommasWithDecimalPoints", "1.5,2.5\n3,4\n", "[] | 1.5:2.5 3:4"},
    {"CommasAndBlanks", "1.5, 2.5\n3 , 4\n", "[] | 1.5:2.5 3:4"},
    {"Blanks", "  1   2  \n3 4\n", "[] | 1:2 3:4"},
    {"BlanksWithDecimalCommas", "1,5 2,5\n", "[] | 1.5:2.5"},
    {"TabsAndBlanksMixed", "1 \t 2\n3\t\t4\n", "[] | 1:2 | 3:4"},
    {"EachLineItsOwnSeparator", "1;2\n3\t4\n5 6\n7,8\n", "[] | 1:2 3:4 5:6 7:8"},
    {"Exponents", "1e3\t-2.5E-2\n1,5E+2;3\n", "[] | 1e3:-2.5E-2 1.5E+2:3"},
    {"SeparatorsTwiceLeaveAnEmptyCell", "1;;3\n2;5;6\n", "[] | 2:5 | 1:3 2:6"},
    {"QuotedCells", "\"t\",\"U, V\"\n\"1,5\",\"2\"\n", "[U, V] | 1.5:2"},
    {"QuotesAroundPartOfACellOrNeverClosed", "\"1\"5\t\"2\n\"3\"  ;  \"4\" \n", "[] | 15:2 3:4"},
    {"HeaderNamesTheCurves", "X\tF(X)\tG\n1\t2\t3\n", "[F(X),G] | 1:2 | 1:3"},
    {"HeaderAfterCommentsAndBlankLines", "# made by hand\n\n  \nt;y\n1;2\n", "[y] | 1:2"},
    {"OnlyTheFirstLineIsAHeader", "1\t2\nt\ty\n3\t4\n", "[] | 1:2 3:4"},
    {"CrLfAndCrAlone", "x;y\r\n1;2\r\n\r\n3;4\r5;6", "[y] | 1:2 3:4 5:6"},
    {"CommentsAnywhere", "1 2\n# 3 4\n  #5 6\n7 8\n", "[] | 1:2 7:8"},
    {"RowsWithoutANumberXAreSkipped", "1\t2\nx\t3\n\t4\n5\t6\n", "[] | 1:2 5:6"},
    {"ACurveTakesOnlyItsNumbers", "1;a;3\n2;4;\n", "[] | 2:4 | 1:3"},
    {"LongNumbersKeep15Digits", "3.14159265358979323846\t100000000000000000000\n",
     "[] | 3.14159265358979:1E+20"},
    {"OwnTextsKept", "+1.50\t.5\n", "[] | +1.50:.5"},
    {"NumbersBeyondADoubleAreNot", "0 0\n1e999\t1\n2\t-1e999\n", "[] | 0:0"},
    {"NamesKeepWhatTheNameBoxKeeps", "x\ty²\t\"a\"\"b\"\t\x01\n1\t2\t3\n", "[y,ab,] | 1:2 | 1:3"},
    {"OneColumnIsNoCurve", "1\n2\n", "[]"},
    {"Empty", "", "[]"},
    {"OnlyAHeader", "X\tF(X)\n", "[F(X)]"},
    {"MoreThanElevenColumnsKeepTen", "0 1 2 3 4 5 6 7 8 9 10 11 12\n",
     "[] | 0:1 | 0:2 | 0:3 | 0:4 | 0:5 | 0:6 | 0:7 | 0:8 | 0:9 | 0:10"},
};
INSTANTIATE_TEST_SUITE_P(Cases, DataReaderTest, testing::ValuesIn(ReadCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(DataReaderTest, AtMost1000PointsPerCurve) {
    // x runs from 0 to 1499, so the 1000 points kept are the first ones and end at x 999.
    const DataTable table = ReadDataTable(Lines(1500, QStringLiteral("%1\t1\t2")));
    ASSERT_EQ(table.Curves.size(), 2u);
    for (const std::vector<GridPoint>& points : table.Curves) {
        ASSERT_EQ(points.size(), std::size_t(MaxPoints));
        EXPECT_EQ(points.back().first, "999");
    }
    // A curve with gaps goes on taking points after another one is full.
    const DataTable gaps = ReadDataTable(Lines(1000, QStringLiteral("%1;1")) + "1000;;5\n");
    // The row 1000;;5 comes when curve 1 is already full with x 0 to 999; its third column still
    // opens curve 2 with one point.
    ASSERT_EQ(gaps.Curves.size(), 2u);
    EXPECT_EQ(gaps.Curves[1], (std::vector<GridPoint>{{"1000", "5"}}));
}

TEST(DataReaderTest, LinesOfTenMegabytes) {
    const QString digits(10 * 1024 * 1024, u'7');
    const DataTable one =
        ReadDataTable(QStringLiteral("1 2\n") + digits + QStringLiteral(" 3\n4 5"));
    // 10 million digits are beyond a double: that row is not a point.
    EXPECT_EQ(Describe(one), "[] | 1:2 4:5");
    // One line of the numbers 0 to 99 repeating, with a comma after each and no line end. Its
    // first cell 0 is x, and only the ten columns after it become curves, with y 1 to 10.
    QString cells;
    for (int i = 0; cells.size() < 10 * 1024 * 1024; ++i)
        cells += QString::number(i % 100) + u',';
    EXPECT_EQ(Describe(ReadDataTable(cells)),
              "[] | 0:1 | 0:2 | 0:3 | 0:4 | 0:5 | 0:6 | 0:7 | 0:8 | 0:9 | 0:10");
}

TEST(DataReaderTest, ManyLinesEndedByCrAlone) {
    QString text;
    for (int i = 0; i < 300000; ++i)
        text += QStringLiteral("%1 2\r").arg(i);
    const DataTable table = ReadDataTable(text);
    ASSERT_EQ(table.Curves.size(), 1u);
    EXPECT_EQ(table.Curves[0].size(), std::size_t(MaxPoints));
    EXPECT_EQ(Describe(ReadDataTable(QString(300000, u'\r') + "1 2")), "[] | 1:2");
}

TEST(DataReaderTest, DecodesUtf8ElseWindows1251) {
    const QString names = QStringLiteral("t;Ток\n1;2\n");
    EXPECT_EQ(DecodeDataFile(names.toUtf8()), names);
    EXPECT_EQ(DecodeDataFile("\xEF\xBB\xBF" + names.toUtf8()), names);
    // In Windows-1251 "Ток" is D2 EE EA, which is not valid UTF-8, so the text can only come back
    // whole through the other decoding.
    QByteArray cp1251;
    ASSERT_TRUE(AppendCp1251(names, cp1251));
    EXPECT_EQ(DecodeDataFile(cp1251), names);
    // Bytes that are no text at all still give a table, of nothing.
    const QByteArray garbage("\xFF\xFE\x00\x81\xC0\x80;\x01\x02", 9);
    EXPECT_EQ(Describe(ReadDataTable(DecodeDataFile(garbage))), "[]");
}

class PasteTest : public testing::Test {
protected:
    void SetUp() override { StartEditor(State); }
    // Grid rows count from 1, with x in column 0 and y in column 1; an empty row reads as ":".
    QStringList Grid(int rows) {
        QStringList cells;
        for (int i = 1; i <= rows; ++i)
            cells << State.Grid.Cell(i, 0) + u':' + State.Grid.Cell(i, 1);
        return cells;
    }
    ProgramState State;
};

TEST_F(PasteTest, FillsTheGridCountsAndTheCommitStores) {
    // Eight rows of old values come first, so that a paste of three points has something to clear.
    for (int i = 1; i <= 8; ++i)
        State.Grid.Cell(i, 0) = State.Grid.Cell(i, 1) = QStringLiteral("9");
    // As Calc copies cells in a locale with a decimal comma.
    ASSERT_TRUE(PastePoints(State, QStringLiteral("X\tF(X)\n3\t2,5\n1\t1E-3\n\n2\t-4\n")));
    // The paste keeps the order of the text, 3, 1, 2, drops the header and the blank line, and
    // empties the rows after its last point.
    EXPECT_EQ(Grid(4), QStringList({"3:2.5", "1:1E-3", "2:-4", ":"}));
    EXPECT_EQ(CountGridPoints(State.Grid), 3);
    EXPECT_EQ(State.PointCount, 3);
    EXPECT_EQ(State.Controls.Label8, " 3 - точек(ки)");
    EXPECT_EQ(State.Grid.Cell(8, 0), "");

    // Going to the next curve stores the grid in the table, and coming back loads it again, now
    // sorted by x.
    NextCurve(State);
    PreviousCurve(State);
    EXPECT_EQ(State.Table(1, ColX, RowPointCount), " 3");
    EXPECT_EQ(Grid(3), QStringList({"1:1E-3", "2:-4", "3:2.5"}));
    EXPECT_EQ(State.Controls.Label8, " 3 - точек(ки)");
}

TEST_F(PasteTest, TakesAtMost1000Points) {
    ASSERT_TRUE(PastePoints(State, Lines(1200, QStringLiteral("%1;0,5"))));
    EXPECT_EQ(State.PointCount, MaxPoints);
    EXPECT_EQ(State.Grid.Cell(MaxPoints, 0), "999");
    EXPECT_EQ(State.Controls.Label8, " 1000 - точек(ки)");
}

TEST_F(PasteTest, NothingUsefulChangesNothing) {
    State.Grid.Cell(1, 0) = QStringLiteral("7");
    State.PointCount = 1;
    State.Controls.Label8 = QStringLiteral(" 1 - точек(ки)");
    // In turn: no text, a header with a comment, a single column without y, and rows without
    // numbers. Each must be refused before the grid, the count or the label is touched.
    for (const QString& text : {QString(), QStringLiteral("X\tF(X)\n# nothing\n"),
                                QStringLiteral("1\n2\n3\n"), QStringLiteral("a b\nc d")}) {
        EXPECT_FALSE(PastePoints(State, text)) << text.toStdString();
        EXPECT_EQ(State.Grid.Cell(1, 0), "7");
        EXPECT_EQ(State.PointCount, 1);
        EXPECT_EQ(State.Controls.Label8, " 1 - точек(ки)");
    }
}

TEST(DataFileTest, LoadsFilesByName) {
    ProgramState state;
    StartEditor(state);
    ASSERT_EQ(LoadDataTableFile(state, KURVIX_FIXTURES "/semicolon_header.csv"), FileResult::Done);
    EXPECT_EQ(state.Table(1, ColX, RowName), "U");
    EXPECT_EQ(state.Table(1, ColX, RowPointCount), " 3");
    EXPECT_EQ(state.Table(2, ColX, RowName), "I");
    EXPECT_EQ(state.Table(2, ColX, RowPointCount), " 2");
    EXPECT_EQ(state.Table(2, ColY, 2), "4");
    EXPECT_EQ(state.Table(3, ColX, RowName), "Кривая №3");
    EXPECT_EQ(state.Controls.Text4, "U");
    EXPECT_EQ(state.Grid.Cell(2, 1), "2.5");

    // Loading points replaces the grid but not the table: the name U from the first load is still
    // there at the end.
    EXPECT_EQ(LoadDataPoints(state, KURVIX_FIXTURES "/tabs.tsv"), FileResult::Done);
    EXPECT_EQ(state.Grid.Cell(2, 1), "20");
    EXPECT_EQ(state.Controls.Label8, " 2 - точек(ки)");

    QTemporaryDir dir;
    QFile header(dir.filePath("header.csv"));
    ASSERT_TRUE(header.open(QIODevice::WriteOnly));
    header.write("x;y\r\n");
    // Closing writes the buffered header out before the loads below open the file by name.
    header.close();
    for (const QString& path : {dir.filePath("missing.csv"), header.fileName(), dir.path(),
                                QStringLiteral(KURVIX_FIXTURES "/count_2_5.cvo")}) {
        EXPECT_NE(LoadDataTableFile(state, path), FileResult::Done) << path.toStdString();
        EXPECT_NE(LoadDataPoints(state, path), FileResult::Done) << path.toStdString();
    }
    // After the refused loads the grid still holds 20 from tabs.tsv and the table U from
    // semicolon_header.csv.
    EXPECT_EQ(state.Grid.Cell(2, 1), "20");
    EXPECT_EQ(state.Table(1, ColX, RowName), "U");
}

TEST(DataFileTest, TheTypeOfAFileIsItsNamesExtensionInAnyCase) {
    const struct {
        const char* Name;
        FileType Type;
    } cases[] = {{"a.cva", FileType::AllCurves}, {"a/b.CvA", FileType::AllCurves},
                 {"b.cvo", FileType::OneCurve},  {"b.CVO", FileType::OneCurve},
                 {"c.csv", FileType::Data},      {"c.TSV", FileType::Data},
                 {"c.txt", FileType::Data},      {"c.x.Dat", FileType::Data},
                 {"cva", FileType::Other},       {"a.cva.png", FileType::Other},
                 {"a.cva/x", FileType::Other},   {"a.cv", FileType::Other},
                 {"a.csv2", FileType::Other},    {"", FileType::Other}};
    for (const auto& c : cases)
        EXPECT_EQ(FileTypeOf(QString::fromUtf8(c.Name)), c.Type) << c.Name;
}

// A load of a type already told reads the file as that type, whatever its
// name, and FileType::Other loads nothing.
TEST(DataFileTest, AFileOfATypeToldLoadsAsThatType) {
    QTemporaryDir dir;
    const QString table = dir.filePath("table.cvo");
    ASSERT_TRUE(QFile::copy(KURVIX_FIXTURES "/semicolon_header.csv", table));
    ProgramState started;
    StartEditor(started);
    ProgramState state = started;
    EXPECT_EQ(LoadFileOfType(state, table, FileType::Other), FileResult::NotACurveFile);
    EXPECT_EQ(state.Table(1, ColX, RowName), started.Table(1, ColX, RowName));
    EXPECT_TRUE(state.LoadedFiles.empty());
    EXPECT_EQ(LoadFileOfType(state, table, FileType::OneCurve), FileResult::Damaged);
    ASSERT_EQ(LoadFileOfType(state, table, FileType::Data), FileResult::Done);
    EXPECT_EQ(state.Table(1, ColX, RowName), "U");
    EXPECT_EQ(state.Table(2, ColX, RowPointCount), " 2");
    EXPECT_EQ(state.LoadedFiles.size(), 1u);
}

// The type of a file is its name's extension, in any case: a curve file loads
// by it, and any other name, a data file's too, is not loaded at all.
TEST(DataFileTest, ACurveFileLoadsByItsNamesType) {
    QTemporaryDir dir;
    const QString cva = dir.filePath("EXAMPLE.CvA"), cvo = dir.filePath("example.CVO");
    ASSERT_TRUE(QFile::copy(KURVIX_FIXTURES "/example.cva", cva));
    ASSERT_TRUE(QFile::copy(KURVIX_FIXTURES "/example.cvo", cvo));
    const QString asText = dir.filePath("example.cvo.txt"), bare = dir.filePath("cvo");
    ASSERT_TRUE(QFile::copy(KURVIX_FIXTURES "/example.cvo", asText));
    ASSERT_TRUE(QFile::copy(KURVIX_FIXTURES "/example.cvo", bare));
    ProgramState started;
    StartEditor(started);
    for (const QString& path :
         {asText, bare, QStringLiteral(KURVIX_FIXTURES "/semicolon_header.csv"), dir.path()}) {
        ProgramState state = started;
        EXPECT_EQ(LoadCurveFileOfType(state, path), FileResult::NotACurveFile)
            << path.toStdString();
        EXPECT_EQ(state.Controls.Text4, started.Controls.Text4);
        EXPECT_TRUE(state.LoadedFiles.empty());
    }
    ProgramState all = started, one = started;
    ProgramState expectedAll = started, expectedOne = started;
    ASSERT_EQ(LoadAllCurvesFile(expectedAll, KURVIX_FIXTURES "/example.cva"), FileResult::Done);
    ASSERT_EQ(LoadCurveFile(expectedOne, KURVIX_FIXTURES "/example.cvo"), FileResult::Done);
    ASSERT_NE(expectedAll.Table(1, ColX, RowPointCount), started.Table(1, ColX, RowPointCount));
    ASSERT_NE(expectedOne.Grid.Cell(1, 1), started.Grid.Cell(1, 1));
    EXPECT_EQ(LoadCurveFileOfType(all, cva), FileResult::Done);
    for (const int row : {RowPointCount, 1, 2})
        EXPECT_EQ(all.Table(1, ColX, row), expectedAll.Table(1, ColX, row)) << row;
    EXPECT_EQ(LoadCurveFileOfType(one, cvo), FileResult::Done);
    EXPECT_EQ(one.Grid.Cell(1, 1), expectedOne.Grid.Cell(1, 1));
    EXPECT_EQ(one.Table(1, ColX, RowPointCount), started.Table(1, ColX, RowPointCount));
}

} // namespace
} // namespace kurvix

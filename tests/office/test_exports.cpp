#include "curves.h"
#include "exports.h"
#include "recording_office.h"

#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

namespace kurvix {
namespace {

using testing::PatternPicture;
using testing::RecordedCall;
using testing::RecordingOffice;
using testing::StoreCurve;

// Slot and point count of each stored curve.
using Curves = std::vector<std::pair<int, int>>;

class ExportTest : public ::testing::Test {
protected:
    // The exports reach the recorder through Office while the test reads it through Recorder; both
    // are the same object, new for each test.
    void SetUp() override { Office.Suite = Recorder; }

    void Store(const Curves& curves, const std::vector<int>& excluded = {}) {
        for (auto [slot, n] : curves)
            StoreCurve(Table, slot, n);
        for (int slot : excluded)
            Table(slot, ColX, RowExcluded) = " 1";
    }
    void ToSheet() { ExportToSpreadsheet(Table, {Picture, 794, 516}, Office); }
    void ToWord() { ExportToWordProcessor(Table, {Picture, 794, 516}, Office); }

    // The addresses of the value sets, in order.
    QStringList ValueBlocks() const {
        QStringList blocks;
        // Cuts the address out of the text: range(A34:B35).value = table gives A34:B35. A read
        // ends in .value and is passed over.
        for (const QString& text : Recorder->Texts())
            if (text.endsWith(").value = table")) blocks << text.section('(', 1).section(')', 0, 0);
        return blocks;
    }
    const RecordedCall& CallWithText(const QString& text) const {
        // Gives the first match when a text occurs more than once. The reference points into
        // Calls, so it must not be used after another call is recorded.
        for (const RecordedCall& call : Recorder->Calls)
            if (call.Text == text) return call;
        // Thrown instead of returning an empty call, so a wrong address fails the test with the
        // text that was looked for.
        throw std::runtime_error("no call " + text.toStdString());
    }

    std::shared_ptr<RecordingOffice> Recorder = std::make_shared<RecordingOffice>();
    OfficeObjects Office;
    CurveTable Table;
    QImage Picture = PatternPicture();
};

// The five border calls that share one block, in the order they are expected. Border 11 is left
// out because it goes on a block that starts one row lower.
const QStringList BordersOf(const QString& block) {
    QStringList texts;
    for (int b : {12, 9, 10, 8, 7})
        texts << QString("range(%1).Borders(%2).Weight = 2").arg(block).arg(b);
    return texts;
}

TEST_F(ExportTest, SpreadsheetExportRunsTheCallsInOrder) {
    Store({{1, 2}});
    ASSERT_NO_THROW(ToSheet());
    const QStringList expected = QStringList{"clipboard = picture 794x516",
                                             "CreateObject(excel.sheet)",
                                             "Application.Visible = true",
                                             "Application.screenupdating = false",
                                             "range(A3).PasteSpecial [picture 794x516]",
                                             "range(A34:B35).value = table",
                                             "range(A34:B35).Columns.ColumnWidth = 12",
                                             "range(A34:B34).autoformat",
                                             "range(A35:B35).HorizontalAlignment = 3",
                                             "range(A36:B37).value = table",
                                             "range(A36:B37).Columns.ColumnWidth = 12",
                                             "range(A36:B37).Columns.ColumnWidth = 9",
                                             "range(A36:B37).Font.Size = 8",
                                             "range(A35:B37).Borders(11).Weight = 2"} +
                                 BordersOf("A34:B37") +
                                 QStringList{"Application.screenupdating = true"};
    EXPECT_EQ(Recorder->Texts(), expected);
    EXPECT_NE(Office.ExportSheet, nullptr);
}

TEST_F(ExportTest, CurveBlockSendsNamesUnitsAndPointsAsStored) {
    StoreCurve(Table, 1, 3);
    Table(1, ColX, RowName) = "";
    Table(1, ColX, RowXUnits) = " sec ";
    Table(1, ColX, 2) = "abc";
    Table(1, ColY, 3) = "1.5e3x";
    ASSERT_NO_THROW(ToSheet());

    CellTable header(2, 2);
    header(0, 0) = QString("");
    header(0, 1) = QString();
    header(1, 0) = QString(" sec ");
    header(1, 1) = QString("m");
    EXPECT_EQ(CallWithText("range(A34:B35).value = table").Values, header);

    CellTable points(3, 2);
    points(0, 0) = 1.0;
    points(0, 1) = 1.5;
    points(1, 0) = 0.0; // "abc" reads as 0
    points(1, 1) = 2.0;
    points(2, 0) = 3.0;
    points(2, 1) = 1500.0;
    EXPECT_EQ(CallWithText("range(A36:B38).value = table").Values, points);
}

// Name is also the name of the test, so it must be unique and made of letters, digits and
// underscores.
struct SheetCase {
    const char* Name;
    Curves Stored;
    std::vector<int> Excluded;
    QStringList Blocks; // the value sets: header and points of each curve
};

// GoogleTest finds this through the namespace of the type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const SheetCase& c, std::ostream* out) {
    *out << c.Name;
}

class SheetLayoutTest : public ExportTest, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(SheetLayoutTest, BlocksFollowTheIncludedCurves) {
    Store(GetParam().Stored, GetParam().Excluded);
    ASSERT_NO_THROW(ToSheet());
    EXPECT_EQ(ValueBlocks(), GetParam().Blocks);
}

// One point in each slot from 1 on, so the layout is tried with the table full.
Curves TenCurves() {
    Curves curves;
    for (int s = 1; s <= CurveCount; ++s)
        curves.push_back({s, 1});
    return curves;
}

QStringList TenPairs() {
    QStringList blocks;
    for (int k = 0; k < CurveCount; ++k) {
        // Each curve takes two columns: k = 1 gives C and D, so C34:D35 and C36:D36.
        const QString l = ColumnLetter(2 * k), r = ColumnLetter(2 * k + 1);
        blocks << l + "34:" + r + "35" << l + "36:" + r + "36";
    }
    return blocks;
}

// The last row is 35 plus the number of points, so 1000 points end at 1035. Columns follow the
// place among the curves exported, not the slot: with slot 2 excluded and slot 3 empty, slot 4
// goes to A and B and slot 9 to C and D.
INSTANTIATE_TEST_SUITE_P(
    Cases, SheetLayoutTest,
    ::testing::Values(
        SheetCase{"OnePointGivesRows34To36", {{1, 1}}, {}, {"A34:B35", "A36:B36"}},
        SheetCase{"ThousandPointsGiveRows34To1035", {{1, 1000}}, {}, {"A34:B35", "A36:B1035"}},
        SheetCase{"SlotSevenAloneGoesToAAndB", {{7, 4}}, {}, {"A34:B35", "A36:B39"}},
        SheetCase{"ExcludedAndEmptyCurvesGetNoColumns",
                  {{2, 5}, {3, 0}, {4, 2}, {9, 1}},
                  {2},
                  {"A34:B35", "A36:B37", "C34:D35", "C36:D36"}},
        SheetCase{"TenCurvesFillAToT", TenCurves(), {}, TenPairs()}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ExportTest, EveryBlockEndsWithItsBordersInOrder) {
    Store({{2, 3}, {5, 1}});
    ASSERT_NO_THROW(ToSheet());
    const QStringList borders = Recorder->TextsStartingWith("range(C");
    const QStringList tail = borders.mid(borders.size() - 6);
    EXPECT_EQ(tail, QStringList{"range(C35:D36).Borders(11).Weight = 2"} + BordersOf("C34:D36"));
}

TEST_F(ExportTest, FailureEndsTheExportAtOnceAndLeavesWhatWasDone) {
    Store({{1, 2}, {2, 2}});
    Recorder->FailFrom = 9; // the first curve's point values
    EXPECT_THROW(ToSheet(), OfficeError);
    EXPECT_EQ(Recorder->Calls.size(), 10u);
    EXPECT_EQ(Recorder->Calls.back().Text, "range(A36:B37).value = table");
    EXPECT_TRUE(Recorder->TextsStartingWith("Application.screenupdating = true").isEmpty());
    EXPECT_NE(Office.ExportSheet, nullptr);
}

TEST_F(ExportTest, FailedCreationKeepsTheEarlierSheet) {
    Store({{1, 1}});
    ASSERT_NO_THROW(ToSheet());
    Spreadsheet* first = Office.ExportSheet.get();
    Recorder->FailFrom = int(Recorder->Calls.size()) + 1; // after the clipboard
    EXPECT_THROW(ToSheet(), OfficeError);
    EXPECT_EQ(Office.ExportSheet.get(), first);
}

TEST_F(ExportTest, ReleaseHidesAndDropsTheSheetAndIgnoresFailures) {
    ReleaseExportSheet(Office); // nothing held: nothing happens
    EXPECT_TRUE(Recorder->Calls.empty());

    Store({{1, 1}});
    ASSERT_NO_THROW(ToSheet());
    ReleaseExportSheet(Office);
    EXPECT_EQ(Recorder->Calls.back().Text, "Application.Visible = false");
    EXPECT_EQ(Office.ExportSheet, nullptr);

    ASSERT_NO_THROW(ToSheet());
    Recorder->FailFrom = int(Recorder->Calls.size());
    ReleaseExportSheet(Office); // the user closed it: the reference stays
    EXPECT_NE(Office.ExportSheet, nullptr);
}

TEST_F(ExportTest, WordExportRunsBothPhasesInOrder) {
    Store({{3, 1}});
    ASSERT_NO_THROW(ToWord());
    const QStringList expected = QStringList{"CreateObject(excel.sheet)",
                                             "Application.Visible = true",
                                             "Application.screenupdating = false",
                                             "range(A1:B2).value = table",
                                             "range(A1:B1).autoformat",
                                             "range(A2:B2).HorizontalAlignment = 3",
                                             "range(A3:B3).value = table",
                                             "range(A3:B3).Columns.ColumnWidth = 9",
                                             "range(A3:B3).Font.Size = 8",
                                             "range(A2:B3).Borders(11).Weight = 2"} +
                                 BordersOf("A1:B3") +
                                 QStringList{"range(A1:B3).Copy",
                                             "Application.screenupdating = true",
                                             "Application.Visible = false",
                                             "CreateObject(word.application.8)",
                                             "Application.Visible = true",
                                             "Documents.Add",
                                             "ActiveDocument.PageSetup.LeftMargin = 30",
                                             "ActiveDocument.PageSetup.rightMargin = 15",
                                             "ActiveDocument.PageSetup.TopMargin = 30",
                                             "ActiveDocument.Content.InsertAfter(\\r\\n )",
                                             "ActiveDocument.range(2, 2).Paste [cells A1:B3]",
                                             "clipboard = picture 794x516",
                                             "ActiveDocument.range(0, 0).Paste [picture 794x516]"};
    EXPECT_EQ(Recorder->Texts(), expected);
    EXPECT_EQ(Office.ExportSheet, nullptr);
    EXPECT_NE(Office.WordApp, nullptr);
}

// Copied is the single block taken over into the document, from A1 to the last row and column used
// by any band.
struct BandCase {
    const char* Name;
    Curves Stored;
    std::vector<int> Excluded;
    QString Copied;
    QString LastHeader; // the value set of the last curve's name and units
};

void PrintTo(const BandCase& c, std::ostream* out) {
    *out << c.Name;
}

class BandTest : public ExportTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(BandTest, BandsAndCopiedBlockFollowTheLongestCurves) {
    Store(GetParam().Stored, GetParam().Excluded);
    ASSERT_NO_THROW(ToWord());
    const QStringList copies = Recorder->TextsStartingWith("range(A1:");
    EXPECT_TRUE(copies.contains("range(" + GetParam().Copied + ").Copy"))
        << copies.join("\n").toStdString();
    const QStringList blocks = ValueBlocks();
    ASSERT_GE(blocks.size(), 2);
    EXPECT_EQ(blocks[blocks.size() - 2], GetParam().LastHeader);
}

// A band holds five curves side by side, and the next one starts right below the longest of them.
// With 7 points the first band ends at row 7 + 2 = 9 and the second starts at 10; with 40 it
// starts at 43, and its two points end at 46. The excluded curve of 100 points counts neither for
// the height nor for the five places, so six curves of 3 points put the second band at row 6.
INSTANTIATE_TEST_SUITE_P(
    Cases, BandTest,
    ::testing::Values(
        BandCase{"OneOnePointCurveCopiesA1B3", {{1, 1}}, {}, "A1:B3", "A1:B2"},
        BandCase{"ThreeCurvesOf20CopyA1F22", {{1, 5}, {2, 20}, {4, 3}}, {}, "A1:F22", "E1:F2"},
        BandCase{"FiveCurvesMakeOneBand",
                 {{1, 3}, {2, 7}, {3, 2}, {4, 5}, {5, 4}},
                 {},
                 "A1:J9",
                 "I1:J2"},
        BandCase{"SixCurvesStartTheSecondBand",
                 {{1, 3}, {2, 7}, {3, 2}, {4, 5}, {5, 4}, {6, 6}},
                 {},
                 "A1:J17",
                 "A10:B11"},
        BandCase{"ThreeAndFortyPutTheSecondBandAtRow43",
                 {{1, 3}, {2, 40}, {3, 1}, {4, 1}, {5, 1}, {8, 2}},
                 {},
                 "A1:J46",
                 "A43:B44"},
        BandCase{"ExcludedCurvesDoNotMoveTheBands",
                 {{1, 100}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}},
                 {1},
                 "A1:J10",
                 "A6:B7"},
        BandCase{"TenCurvesFillBothBands", TenCurves(), {}, "A1:J6", "I4:J5"}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ExportTest, WordBlocksAlwaysRunTheNarrowStepWithoutTheWidePass) {
    Store({{1, 4}});
    ASSERT_NO_THROW(ToWord());
    EXPECT_EQ(Recorder->TextsStartingWith("range(A3:B6).Columns"),
              QStringList{"range(A3:B6).Columns.ColumnWidth = 9"});
    EXPECT_EQ(Recorder->TextsStartingWith("range(A1:B2).Columns"), QStringList{});
}

TEST_F(ExportTest, WordFailureInTheWordPhaseComesAfterTheSheetWasReleased) {
    Store({{1, 1}});
    Recorder->FailFrom = 20; // Documents.Add
    EXPECT_THROW(ToWord(), OfficeError);
    EXPECT_EQ(Recorder->Calls.back().Text, "Documents.Add");
    EXPECT_EQ(Office.ExportSheet, nullptr);
    EXPECT_NE(Office.WordApp, nullptr);
}

TEST_F(ExportTest, WordFailureInTheSheetPhaseLeavesTheSheetShown) {
    Store({{1, 1}});
    Recorder->FailFrom = 15; // the copy
    EXPECT_THROW(ToWord(), OfficeError);
    EXPECT_EQ(Recorder->Calls.back().Text, "range(A1:B3).Copy");
    EXPECT_NE(Office.ExportSheet, nullptr);
    EXPECT_EQ(Office.WordApp, nullptr);
}

TEST_F(ExportTest, NoSuiteEndsBothExportsQuietly) {
    Office.Suite.reset();
    Store({{1, 1}});
    EXPECT_THROW(ToSheet(), OfficeError);
    EXPECT_THROW(ToWord(), OfficeError);
}

} // namespace
} // namespace kurvix

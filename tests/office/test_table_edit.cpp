// The table-editing link on the recording fake: what goes to the sheet, what
// each tick makes of the sheet, and how the link ends.

#include "curve_switching.h"
#include "numbers.h"
#include "recording_office.h"
#include "startup.h"
#include "table_edit.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace kurvix {
namespace {

using testing::RecordedCall;
using testing::RecordingOffice;
using Row = std::pair<QString, QString>;

// Gives each test a fresh program state and an office whose sheets live in the recorder. A test
// plays both sides: it calls the link's functions on State and Office, and types into the sheet
// behind their back with Type.
class TableEditTest : public ::testing::Test {
protected:
    void SetUp() override { Office.Suite = Recorder; }

    // The fake's number of the spreadsheet last created.
    int LinkObject() const {
        // The last creation in the log wins, so after a second OpenEditLink Type writes to the new
        // sheet. Without a creation the result is 0.
        int object = 0;
        for (const RecordedCall& call : Recorder->Calls)
            if (call.Text == "CreateObject(excel.sheet)") object = call.Object;
        return object;
    }
    // What the user types into the linked sheet: row from 1, column 0 or 1.
    void Type(int row, int column, const QVariant& value) {
        Recorder->SetCell(LinkObject(), row, column, value);
    }
    // The list counts from 0 and the grid's rows from 1; grid rows past the end of the list keep
    // their text.
    void FillGrid(const std::vector<Row>& rows) {
        for (int j = 1; j <= int(rows.size()); ++j) {
            State.Grid.Cell(j, 0) = rows[j - 1].first;
            State.Grid.Cell(j, 1) = rows[j - 1].second;
        }
    }
    // The grid's rows 1 .. MaxPoints up to the last one with any text.
    std::vector<Row> GridRows() const {
        std::vector<Row> rows;
        for (int j = 1; j <= MaxPoints; ++j)
            rows.emplace_back(State.Grid.Cell(j, 0), State.Grid.Cell(j, 1));
        // Trailing rows only: an empty row between filled ones stays and is compared. A null
        // QString equals an empty one, so Row() matches cleared cells too, while a cell of blanks
        // counts as text.
        while (!rows.empty() && rows.back() == Row())
            rows.pop_back();
        return rows;
    }

    // Held apart from Office.Suite, so the log and the cells stay within reach when a test puts
    // another suite there.
    std::shared_ptr<RecordingOffice> Recorder = std::make_shared<RecordingOffice>();
    OfficeObjects Office;
    ProgramState State;
};

TEST_F(TableEditTest, OpenSendsTheGridAsNumbersInOneCallAndStartsPolling) {
    FillGrid({{" 1.5", "abc"}, {"", "  "}, {" 2.50", ""}});
    State.Grid.Cell(5, 0) = "-7"; // rows need not be contiguous
    ASSERT_NO_THROW(OpenEditLink(State, Office));
    EXPECT_TRUE(State.Controls.Timer1);
    EXPECT_EQ(
        Recorder->Texts(),
        (QStringList{"CreateObject(excel.sheet)", "Application.Visible = true",
                     "range(A1:B1000).value = table", "range(A1:B1000).Columns.ColumnWidth = 12"}));
    const CellTable& sent = Recorder->Calls[2].Values;
    ASSERT_EQ(sent.Rows(), MaxPoints);
    ASSERT_EQ(sent.Columns(), 2);
    EXPECT_EQ(sent(0, 0), QVariant(1.5));
    EXPECT_EQ(sent(0, 1), QVariant(0.0)); // a text that is not a number goes out as 0
    EXPECT_EQ(sent(1, 0), QVariant(QString()));
    EXPECT_EQ(sent(1, 1), QVariant(QString())); // blanks only: an empty cell
    EXPECT_EQ(sent(4, 0), QVariant(-7.0));
    EXPECT_EQ(sent(MaxPoints - 1, 1), QVariant(QString()));
    EXPECT_EQ(State.ExcelBuffer(0, 0), QVariant(1.5));
    EXPECT_EQ(State.ExcelBuffer(4, 0), QVariant(-7.0));

    // Back from the sheet: numbers as their shortest text, rows packed.
    ASSERT_NO_THROW(PollEditSheet(State, Office));
    EXPECT_EQ(GridRows(), (std::vector<Row>{{"1.5", "0"}, {"2.5", ""}, {"-7", ""}}));
    EXPECT_EQ(State.PointCount, 3);
}

// One tick of the link: what the sheet holds before it, and the grid and point count expected
// after it.
struct PollCase {
    const char* Name;
    // Cells typed into the sheet: row, X, F(X); an invalid value leaves a cell empty.
    std::vector<std::pair<int, Row>> TextCells;
    std::vector<std::pair<int, std::pair<double, double>>> NumberCells;
    // Rows as GridRows gives them. There can be more of them than Count, because an empty row
    // inside the grid ends the count but not the grid.
    std::vector<Row> Grid;
    int Count;
};

// GoogleTest finds this by argument-dependent lookup and names the case in its messages instead of
// dumping the struct's bytes.
void PrintTo(const PollCase& c, std::ostream* out) {
    *out << c.Name;
}

class PollTest : public TableEditTest, public ::testing::WithParamInterface<PollCase> {};

TEST_P(PollTest, RefillsTheGridSqueezedAndCounted) {
    const PollCase& c = GetParam();
    FillGrid({{"9", "9"}, {"9", "9"}, {"9", "9"}, {"9", "9"}, {"9", "9"}, {"9", "9"}});
    ASSERT_NO_THROW(OpenEditLink(State, Office));
    for (int j = 1; j <= 6; ++j)
        for (int column = 0; column < 2; ++column)
            Type(j, column, QVariant());
    const auto text = [](const QString& t) { return t.isNull() ? QVariant() : QVariant(t); };
    for (const auto& [row, cells] : c.TextCells) {
        Type(row, 0, text(cells.first));
        Type(row, 1, text(cells.second));
    }
    for (const auto& [row, cells] : c.NumberCells) {
        Type(row, 0, cells.first);
        Type(row, 1, cells.second);
    }
    State.Controls.Timer1 = false; // the tick turns it on at its end
    ASSERT_NO_THROW(PollEditSheet(State, Office, QLocale::c()));
    EXPECT_EQ(GridRows(), c.Grid);
    EXPECT_EQ(State.PointCount, c.Count);
    EXPECT_EQ(State.Controls.Label8, PointsLabelText(c.Count));
    EXPECT_TRUE(State.Controls.Timer1);
    EXPECT_EQ(Recorder->Texts().last(), "range(A1:B1000).value");
}

const QString Empty; // a null text: the cell stays empty

// In CellsOfBlanksEndTheCount sheet row 2 holds blanks, so it is kept as an empty grid row; rows 4
// and 5 hold nothing and are dropped, which moves row 6 up to 4. The count stops before the empty
// row, at 1. RowWithOnlyX shows that an X alone makes a point. In UnsavableCharacters the emoji,
// two UTF-16 units, becomes a single "?".
INSTANTIATE_TEST_SUITE_P(
    Cases, PollTest,
    ::testing::Values(
        PollCase{"RowsOneTwoAndFive",
                 {},
                 {{1, {1, 10}}, {2, {2, 20}}, {5, {5, 50}}},
                 {{"1", "10"}, {"2", "20"}, {"5", "50"}},
                 3},
        PollCase{
            "RowWithOnlyX", {{1, {"x", Empty}}, {3, {"3", ""}}}, {}, {{"x", ""}, {"3", ""}}, 2},
        PollCase{"CellsOfBlanksEndTheCount",
                 {{2, {"  ", "   "}}, {3, {" 4 ", Empty}}},
                 {{1, {1, 1}}, {6, {6, 6}}},
                 {{"1", "1"}, {"", ""}, {"4", ""}, {"6", "6"}},
                 1},
        PollCase{"FirstCommaOnly", {{1, {"1,5", "2,5,7"}}}, {}, {{"1.5", "2.5,7"}}, 1},
        PollCase{"NoPoints", {}, {}, {}, 0},
        PollCase{"RowsBelowTheRangeAreNeverRead",
                 {{1001, {"5", "5"}}},
                 {{1000, {7, 8}}},
                 {{"7", "8"}},
                 1},
        PollCase{"FifteenDigits",
                 {},
                 {{1, {0.1 + 0.2, 1.0 / 3}}, {2, {1e20, -2.5e-7}}},
                 {{"0.3", "0.333333333333333"}, {"1E+20", "-2.5E-07"}},
                 2},
        // Texts a curve file cannot hold: each such character becomes "?".
        PollCase{"UnsavableCharacters",
                 {{1, {"12 м²", "5\"x"}}, {2, {"😀,5", "ok"}}},
                 {},
                 {{"12 м?", "5?x"}, {"?.5", "ok"}},
                 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TableEditTest, NumbersComeBackWithAPointWhateverTheLocale) {
    ASSERT_NO_THROW(OpenEditLink(State, Office));
    Type(1, 0, 1.5);
    Type(1, 1, -1234.25);
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German), QLocale(QLocale::Russian),
                                  QLocale(QLocale::Arabic, QLocale::Egypt)}) {
        ASSERT_NO_THROW(PollEditSheet(State, Office, locale));
        EXPECT_EQ(GridRows(), (std::vector<Row>{{"1.5", "-1234.25"}}))
            << locale.name().toStdString();
    }
    EXPECT_EQ(CellValueText(1.5, u','), "1.5");
    EXPECT_EQ(CellValueText(QVariant(), u','), "");
}

TEST(CellValueTextTest, NumbersTakeFifteenDigitsInTheLayoutOfNumberText) {
    // The pairs sit on both sides of each change of layout: 1e14 is written out and 1e15 takes an
    // exponent, 0.00001 is written out and 0.000001 is not. Rounding comes before that choice, so
    // 999999999999999.9 becomes "1E+15".
    const std::pair<double, const char*> cases[] = {
        {1e15, "1E+15"},
        {1e14, "100000000000000"},
        {123456789012345, "123456789012345"},
        {999999999999999.9, "1E+15"},
        {12345678901234567.0, "1.23456789012346E+16"},
        {0.00001, "0.00001"},
        {0.000001, "1E-06"},
        {-1.5e-300, "-1.5E-300"},
        {-0.0, "0"},
        {1234.5, "1234.5"},
        {std::numeric_limits<double>::infinity(), "Inf"}};
    for (const auto& [value, text] : cases)
        EXPECT_EQ(CellValueText(value, u'.'), text) << value;

    // Any number rounded to 15 digits reads as NumberText writes it.
    std::mt19937_64 random(7);
    // The fixed seed makes a failure repeatable. The factor is a power of two from -100 to 99, so
    // both layouts occur.
    for (int i = 0; i < 20000; ++i) {
        const double value = std::ldexp(std::uniform_real_distribution<double>(-1, 1)(random),
                                        int(random() % 200) - 100);
        // Precision 14 means one digit before the point and 14 after it, 15 in all. std::to_chars
        // writes no terminator, and strtod needs one, hence the zero at the returned end; the 32nd
        // byte is kept free for it.
        char digits[32];
        *std::to_chars(digits, digits + 31, value, std::chars_format::scientific, 14).ptr = 0;
        EXPECT_EQ(CellValueText(value, u','), NumberText(std::strtod(digits, nullptr)).trimmed())
            << digits;
    }
}

TEST_F(TableEditTest, AFailingReadLeavesTheGridAndPollingGoesOn) {
    ASSERT_NO_THROW(OpenEditLink(State, Office));
    Type(1, 0, 1.0);
    ASSERT_NO_THROW(PollEditSheet(State, Office));
    Type(2, 0, 2.0);
    Recorder->FailFrom = int(Recorder->Calls.size()); // the user closed the sheet
    for (int tick = 0; tick < 2; ++tick) {
        EXPECT_THROW(PollEditSheet(State, Office), OfficeError);
        EXPECT_EQ(GridRows(), (std::vector<Row>{{"1", ""}}));
        EXPECT_EQ(State.PointCount, 1);
        EXPECT_EQ(State.Controls.Label8, " 1 - точек(ки)");
        EXPECT_TRUE(State.Controls.Timer1);
    }
    Recorder->FailFrom = -1;
    EXPECT_NO_THROW(PollEditSheet(State, Office));
    EXPECT_EQ(State.PointCount, 2);

    // With no sheet held a tick fails the same way.
    Office.EditSheet.reset();
    EXPECT_THROW(PollEditSheet(State, Office), OfficeError);
    EXPECT_EQ(State.PointCount, 2);
    EXPECT_TRUE(State.Controls.Timer1);
}

TEST_F(TableEditTest, EndLinkHidesReleasesAndStopsOrSkipsTheRest) {
    ASSERT_NO_THROW(OpenEditLink(State, Office));
    EndEditLink(State, Office);
    EXPECT_EQ(Recorder->Texts().last(), "Application.Visible = false");
    EXPECT_EQ(Office.EditSheet, nullptr);
    EXPECT_FALSE(State.Controls.Timer1);
    EXPECT_THROW(PollEditSheet(State, Office), OfficeError); // no longer read

    // Nothing held: nothing changes, Timer1 included.
    const std::size_t calls = Recorder->Calls.size();
    EndEditLink(State, Office);
    EXPECT_EQ(Recorder->Calls.size(), calls);
    EXPECT_TRUE(State.Controls.Timer1);

    // The user closed the sheet: hiding fails, the rest is skipped.
    ASSERT_NO_THROW(OpenEditLink(State, Office));
    Recorder->FailFrom = int(Recorder->Calls.size());
    EndEditLink(State, Office);
    EXPECT_NE(Office.EditSheet, nullptr);
    EXPECT_TRUE(State.Controls.Timer1);
}

TEST_F(TableEditTest, OpeningTwicePollsTheNewSheetOnly) {
    ASSERT_NO_THROW(OpenEditLink(State, Office));
    const int first = LinkObject();
    Type(1, 0, 1.0);
    ASSERT_NO_THROW(OpenEditLink(State, Office));
    const int second = LinkObject();
    ASSERT_NE(first, second);
    Recorder->SetCell(first, 1, 0, 11.0);
    Type(1, 1, 22.0);
    ASSERT_NO_THROW(PollEditSheet(State, Office));
    EXPECT_EQ(GridRows(), (std::vector<Row>{{"", "22"}}));
    EXPECT_EQ(Recorder->Calls.back().Object, second);
}

TEST_F(TableEditTest, TheLinkFillsTheGridOfTheShownCurve) {
    StartEditor(State);
    FillGrid({{" 1", " 2"}});
    ASSERT_NO_THROW(OpenEditLink(State, Office));
    NextCurve(State);
    ASSERT_EQ(State.CurrentCurve, 2);
    Type(1, 0, 5.0);
    ASSERT_NO_THROW(PollEditSheet(State, Office));
    EXPECT_EQ(GridRows(), (std::vector<Row>{{"5", "2"}}));
    EXPECT_EQ(State.Table(1, ColX, 1), " 1"); // curve 1 keeps what it was committed with
}

struct RetryCase {
    const char* Name;
    int FailingCall; // index of the first try's failing call
};

void PrintTo(const RetryCase& c, std::ostream* out) {
    *out << c.Name;
}

class OpenRetryTest : public TableEditTest, public ::testing::WithParamInterface<RetryCase> {};

TEST_P(OpenRetryTest, AFailedTryIsRunOnceMoreWithANewSpreadsheet) {
    // The outer recorder forwards to a fake sheet and fails one call on the way.
    auto outer = std::make_shared<RecordingOffice>(Recorder);
    outer->BeforeCall = [&](int index) {
        if (index == GetParam().FailingCall) throw OfficeError("refused");
    };
    Office.Suite = outer;
    ASSERT_NO_THROW(OpenEditLink(State, Office));
    EXPECT_TRUE(State.Controls.Timer1);
    EXPECT_EQ(outer->TextsStartingWith("CreateObject").size(), 2);
    EXPECT_EQ(
        outer->Texts().mid(GetParam().FailingCall + 1),
        (QStringList{"CreateObject(excel.sheet)", "Application.Visible = true",
                     "range(A1:B1000).value = table", "range(A1:B1000).Columns.ColumnWidth = 12"}));
    Type(1, 0, 3.0);
    EXPECT_NO_THROW(PollEditSheet(State, Office));
    EXPECT_EQ(GridRows(), (std::vector<Row>{{"3", ""}}));
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenRetryTest,
                         ::testing::Values(RetryCase{"Creation", 0}, RetryCase{"Visible", 1},
                                           RetryCase{"Values", 2}, RetryCase{"ColumnWidth", 3}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(TableEditTest, OpenGivesUpWhenBothTriesFail) {
    Recorder->FailFrom = 0;
    EXPECT_THROW(OpenEditLink(State, Office), OfficeError);
    EXPECT_EQ(Recorder->Texts(),
              (QStringList{"CreateObject(excel.sheet)", "CreateObject(excel.sheet)"}));
    EXPECT_FALSE(State.Controls.Timer1);

    OfficeObjects none;
    EXPECT_THROW(OpenEditLink(State, none), OfficeError);
    EXPECT_FALSE(State.Controls.Timer1);
}

} // namespace
} // namespace kurvix

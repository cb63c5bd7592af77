/*
 * Drives the editor state through switching between the ten curve slots and checks what reaches
 * the table, the grid and the controls. Data goes in a circle: the shown curve is committed from
 * grid and controls to its slot, then the neighbour's slot is loaded into them. A typical test
 * enters data on one side, steps with NextCurve or PreviousCurve, and looks at the other side.
 * StartEditor has to run first, since it fills the default rows and shows slot 1.
 */
#include "auto_zoom.h"
#include "curve_switching.h"
#include "numbers.h"
#include "startup.h"

#include <gtest/gtest.h>
#include <ostream>
#include <utility>
#include <vector>

namespace kurvix {
namespace {

using Points = std::vector<std::pair<QString, QString>>;

class SwitchingTest : public testing::Test {
protected:
    void SetUp() override { StartEditor(State); }

    // Clears the whole grid first, as leftover rows directly below the new points would be counted
    // with them. Row 0 is the header, so point i goes to row i + 1. The table learns of the points
    // only at the next commit.
    void EnterPoints(const Points& points) {
        ClearGridRows(State.Grid, MaxPoints);
        for (std::size_t i = 0; i < points.size(); ++i) {
            State.Grid.Cell(int(i) + 1, 0) = points[i].first;
            State.Grid.Cell(int(i) + 1, 1) = points[i].second;
        }
    }

    // Fills a slot directly, without passing through the grid. The count row has to be written as
    // well, because showing a slot takes its number of points from there and not from the filled
    // cells.
    void StorePoints(int slot, const Points& points) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            State.Table(slot, ColX, int(i) + 1) = points[i].first;
            State.Table(slot, ColY, int(i) + 1) = points[i].second;
        }
        State.Table(slot, ColX, RowPointCount) = NumberText(double(points.size()));
    }

    Points GridPoints() const {
        Points points;
        for (int i = 1; i <= CountGridPoints(State.Grid); ++i)
            points.emplace_back(State.Grid.Cell(i, 0), State.Grid.Cell(i, 1));
        return points;
    }

    QString& Row(int slot, int row) { return State.Table(slot, ColX, row); }

    ProgramState State;
};

struct SortCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    Points Entered;
    Points Sorted;
};

void PrintTo(const SortCase& c, std::ostream* out) {
    *out << c.Name;
}

// SwitchingTest already derives from testing::Test. TestWithParam would bring in that base a
// second time, so only the parameter interface is added.
class SortTest : public SwitchingTest, public testing::WithParamInterface<SortCase> {};

TEST_P(SortTest, CommitAndShowAgainSortsByXInSinglePrecision) {
    EnterPoints(GetParam().Entered);
    NextCurve(State);
    PreviousCurve(State);
    EXPECT_EQ(GridPoints(), GetParam().Sorted);
    for (std::size_t i = 0; i < GetParam().Sorted.size(); ++i)
        EXPECT_EQ(State.Table(1, ColX, int(i) + 1), GetParam().Sorted[i].first);
}

// The sort key is the number read from the X text, rounded to single. "abc" and "" both give 0, so
// they stand between -1 and 0.5 in the order entered. 1.00000001, 1 and 0.99999999 all round to
// the single 1, count as equal and stay where they are.
INSTANTIATE_TEST_SUITE_P(
    Cases, SortTest,
    testing::Values(SortCase{"EqualXKeepOrder",
                             {{"3", "a"}, {"1", "b"}, {"2", "c"}, {"1", "d"}},
                             {{"1", "b"}, {"1", "d"}, {"2", "c"}, {"3", "a"}}},
                    SortCase{"NonNumbersReadAsZero",
                             {{"0.5", "p"}, {"abc", "q"}, {"-1", "r"}, {"", "s"}},
                             {{"-1", "r"}, {"abc", "q"}, {"", "s"}, {"0.5", "p"}}},
                    SortCase{"EqualInSinglePrecision",
                             {{"1.00000001", "a"}, {"1", "b"}, {"0.99999999", "c"}},
                             {{"1.00000001", "a"}, {"1", "b"}, {"0.99999999", "c"}}},
                    SortCase{"TextsMoveUnchanged",
                             {{" 2.50", "x"}, {"+1e0", " y "}, {"-0", ""}},
                             {{"-0", ""}, {"+1e0", " y "}, {" 2.50", "x"}}},
                    SortCase{"Empty", {}, {}}),
    [](const auto& info) { return info.param.Name; });

// 37 and 100 have no common factor, so each X from 0 to 99 turns up ten times. Y holds the place
// of entry and must therefore rise within equal X if the sort is stable.
TEST_F(SwitchingTest, SortsAThousandPointsStably) {
    Points entered;
    for (int i = 0; i < MaxPoints; ++i)
        entered.emplace_back(QString::number((i * 37) % 100), QString::number(i));
    EnterPoints(entered);
    NextCurve(State);
    PreviousCurve(State);
    const Points sorted = GridPoints();
    ASSERT_EQ(sorted.size(), std::size_t(MaxPoints));
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        const int x0 = sorted[i - 1].first.toInt(), x1 = sorted[i].first.toInt();
        ASSERT_TRUE(x0 < x1 ||
                    (x0 == x1 && sorted[i - 1].second.toInt() < sorted[i].second.toInt()));
    }
}

TEST_F(SwitchingTest, StepsWrapAround) {
    State.CurrentCurve = 10;
    // Loads slot 10 into the controls after its number was set by hand; otherwise the next step
    // would commit slot 1's name and settings to slot 10.
    ShowCurve(State);
    NextCurve(State);
    EXPECT_EQ(State.CurrentCurve, 1);
    EXPECT_EQ(State.Controls.Label2, "1");
    PreviousCurve(State);
    EXPECT_EQ(State.CurrentCurve, 10);
    EXPECT_EQ(State.Controls.Label2, "10");
    EXPECT_EQ(State.Controls.Text4, "Кривая №10");
}

TEST_F(SwitchingTest, IncludedCurveWithPointsSharesItsHorizontalUnits) {
    Row(3, RowExcluded) = " 1";
    Row(3, RowXUnits) = "м";
    Row(5, RowXUnits) = "км";
    EnterPoints({{"1", "2"}});
    State.Controls.Text8 = "с";
    CommitShownCurve(State);
    for (int k = 1; k <= CurveCount; ++k)
        EXPECT_EQ(Row(k, RowXUnits), k == 3 ? "м" : "с") << k;
}

// A curve needs both points and inclusion to share its units. Each half lacks one of them, so slot
// 5 keeps its own, while the shown slot still stores what was typed.
TEST_F(SwitchingTest, CurveWithoutPointsOrExcludedSharesNothing) {
    Row(5, RowXUnits) = "км";
    State.Controls.Text8 = "с";
    CommitShownCurve(State); // included, no points
    EXPECT_EQ(Row(5, RowXUnits), "км");

    EnterPoints({{"1", "2"}});
    State.Controls.Check1 = 1; // excluded, with points
    CommitShownCurve(State);
    EXPECT_EQ(Row(5, RowXUnits), "км");
    EXPECT_EQ(Row(1, RowXUnits), "с");
}

// Counts, checks and colour are stored with a place for the sign, the chosen options as bare
// digits. Option 6 is the third of the style options 4 to 7, hence "3". The point with an empty Y
// still counts, and PointCount stays at 2 after the commit has emptied the grid.
TEST_F(SwitchingTest, CommitWritesTheCommitForms) {
    EnterPoints({{"1", "2"}, {"3", ""}});
    State.Controls.Check1 = 1;
    SelectOption(State.Controls, 3);
    SelectOption(State.Controls, 6);
    CommitShownCurve(State);
    EXPECT_EQ(Row(1, RowPointCount), " 2");
    EXPECT_EQ(Row(1, RowExcluded), " 1");
    EXPECT_EQ(Row(1, RowNoMarkers), " 0");
    EXPECT_EQ(Row(1, RowColour), " 38400");
    EXPECT_EQ(Row(1, RowThickness), "3");
    EXPECT_EQ(Row(1, RowAutoZoomY), " 1");
    EXPECT_EQ(Row(1, RowAutoZoomX), " 1");
    EXPECT_EQ(Row(1, RowPolyline), " 0");
    EXPECT_EQ(Row(1, RowLineStyle), "3");
    EXPECT_EQ(State.PointCount, 2);
    EXPECT_EQ(CountGridPoints(State.Grid), 0);
}

TEST_F(SwitchingTest, CommitWithNoOptionSelectedKeepsTheRows) {
    Row(1, RowThickness) = "x";
    Row(1, RowLineStyle) = "y";
    for (int k = 1; k <= 7; ++k)
        State.Controls.Option[k].Selected = false;
    CommitShownCurve(State);
    EXPECT_EQ(Row(1, RowThickness), "x");
    EXPECT_EQ(Row(1, RowLineStyle), "y");
}

// The first step commits slot 1, the second commits slot 2. Slot 2's colour thus turns from "255"
// into " 255", while slot 3 was never shown and keeps its start-up rows.
TEST_F(SwitchingTest, NextThenPreviousCommitsTheNeighbourToo) {
    NextCurve(State);
    PreviousCurve(State);
    EXPECT_EQ(State.CurrentCurve, 1);
    EXPECT_EQ(State.Controls.Label2, "1");
    EXPECT_EQ(Row(1, RowPointCount), " 0");
    EXPECT_EQ(Row(2, RowPointCount), " 0");
    EXPECT_EQ(Row(2, RowColour), " 255");
    EXPECT_EQ(Row(2, RowLineStyle), "1"); // the style shown for slot 1
    EXPECT_EQ(Row(2, RowPolyline), " 0");
    EXPECT_EQ(Row(3, RowPointCount), "");
    EXPECT_EQ(Row(3, RowColour), " 56540");
    EXPECT_EQ(State.Controls.LineColour[7], 38400);
}

// Slot 1 has no points and shares nothing. Committing slot 2 on the way back spreads its units to
// all slots before slot 1 is loaded, so Text8 shows them too.
TEST_F(SwitchingTest, NeighbourWithPointsSharesItsUnitsThroughThePair) {
    StorePoints(2, {{"1", "1"}});
    Row(2, RowXUnits) = "ч";
    NextCurve(State);
    PreviousCurve(State);
    for (int k = 1; k <= CurveCount; ++k)
        EXPECT_EQ(Row(k, RowXUnits), "ч") << k;
    EXPECT_EQ(State.Controls.Text8, "ч");
}

TEST_F(SwitchingTest, EmptyLineStyleKeepsTheShownStyle) {
    SelectOption(State.Controls, 6);
    NextCurve(State);
    EXPECT_TRUE(State.Controls.Option[6].Selected);
    PreviousCurve(State);
    EXPECT_EQ(Row(2, RowLineStyle), "3");
}

TEST_F(SwitchingTest, ShowingAShorterCurveLeavesOnlyItsPoints) {
    StorePoints(2, {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}, {"5", "5"}});
    Points eight;
    for (int i = 1; i <= 8; ++i)
        eight.emplace_back(QString::number(i), "y");
    EnterPoints(eight);
    NextCurve(State);
    EXPECT_EQ(CountGridPoints(State.Grid), 5);
    EXPECT_TRUE(State.Grid.Cell(6, 0).isEmpty());
    EXPECT_EQ(State.Controls.Label8, " 5 - точек(ки)");
    EXPECT_EQ(State.PointCount, 5);
}

// Slot 1 counts only two points, as row 3 is empty. Clearing just those two rows would leave the 9
// in row 4, directly below the three points loaded next, and it would be taken for a fourth.
TEST_F(SwitchingTest, RowsAfterAGapNeverJoinTheNextCurve) {
    EnterPoints({{"1", "1"}, {"2", "2"}, {"", ""}, {"9", "9"}});
    StorePoints(2, {{"1", "1"}, {"2", "2"}, {"3", "3"}});
    NextCurve(State);
    EXPECT_EQ(CountGridPoints(State.Grid), 3);
    EXPECT_TRUE(State.Grid.Cell(4, 0).isEmpty());
    EXPECT_EQ(Row(1, RowPointCount), " 2");
}

TEST_F(SwitchingTest, ShowingTheStoredStateOfASlot) {
    Row(2, RowExcluded) = "1";
    Row(2, RowNoMarkers) = " 1";
    Row(2, RowThickness) = "3";
    Row(2, RowPolyline) = "1";
    Row(2, RowLineStyle) = "4";
    Row(2, RowYUnits) = "м";
    NextCurve(State);
    const EditorControls& c = State.Controls;
    EXPECT_EQ(c.Check1, 1);
    EXPECT_EQ(c.Check2, 1);
    EXPECT_EQ(c.Check5, 1);
    EXPECT_TRUE(c.Option[3].Selected);
    EXPECT_TRUE(c.Option[7].Selected);
    EXPECT_FALSE(c.Option[4].Selected);
    EXPECT_FALSE(c.Option[3].Enabled);
    EXPECT_TRUE(c.Option[7].Enabled);
    EXPECT_EQ(c.Text7, "м");
    EXPECT_EQ(c.LineColour[1], 255);

    Row(1, RowThickness) = " 2"; // not an exact option text
    NextCurve(State);            // to slot 3: smooth again
    EXPECT_EQ(State.Controls.Check5, 0);
    EXPECT_TRUE(State.Controls.Option[1].Enabled);
    EXPECT_FALSE(State.Controls.Option[4].Enabled);
}

// Stored check states 0, 1 and 2 go to the controls as they are and back at
// the commit; other numbers become 2, which reads as they did (neither 0 nor 1).
TEST_F(SwitchingTest, CheckStatesSurviveShowAndCommit) {
    struct Case {
        const char* Stored;
        int State;
        const char* Committed;
    };
    for (const Case& c :
         {Case{" 0", 0, " 0"}, Case{"1", 1, " 1"}, Case{" 2", 2, " 2"}, Case{"2", 2, " 2"},
          Case{"7", 2, " 2"}, Case{"-1", 2, " 2"}, Case{"0.5", 2, " 2"}, Case{"abc", 0, " 0"}}) {
        // Each case needs a fresh state, since the step back rewrites slot 2 in its committed
        // form.
        State = ProgramState();
        StartEditor(State);
        for (int row : {RowExcluded, RowNoMarkers, RowPolyline})
            Row(2, row) = c.Stored;
        NextCurve(State);
        const EditorControls& k = State.Controls;
        EXPECT_EQ(k.Check1, c.State) << c.Stored;
        EXPECT_EQ(k.Check2, c.State) << c.Stored;
        EXPECT_EQ(k.Check5, c.State) << c.Stored;
        // Only a broken line (1) enables the style options instead of the thickness.
        EXPECT_EQ(k.Option[1].Enabled, c.State != 1) << c.Stored;
        EXPECT_EQ(k.Option[4].Enabled, c.State == 1) << c.Stored;
        PreviousCurve(State);
        for (int row : {RowExcluded, RowNoMarkers, RowPolyline})
            EXPECT_EQ(Row(2, row), c.Committed) << c.Stored << " row " << row;
    }
}

TEST_F(SwitchingTest, DamagedCountsStayInsideTheTableAndGrid) {
    struct Case {
        const char* Count;
        int Rows;
    };
    for (const Case& c : {Case{"1001", MaxPoints}, Case{"-1", 0}, Case{"2.5", 2}, Case{"abc", 0},
                          Case{"1e999", MaxPoints}, Case{"&HFFFFFF", MaxPoints}}) {
        State = ProgramState();
        StartEditor(State);
        // With all rows filled, the count alone decides how many are shown: "2.5" gives 2, while
        // "&HFFFFFF" is 16777215 and stops at 1000.
        for (int i = 1; i <= MaxPoints; ++i)
            State.Table(2, ColX, i) = QString::number(i);
        Row(2, RowPointCount) = c.Count;
        NextCurve(State);
        EXPECT_EQ(CountGridPoints(State.Grid), c.Rows) << c.Count;
        PreviousCurve(State); // commits slot 2 from the grid
        // The damaged text gives way to the number of rows really loaded, so "1001" becomes "
        // 1000".
        EXPECT_EQ(Row(2, RowPointCount), NumberText(c.Rows)) << c.Count;
    }
}

TEST_F(SwitchingTest, AutoZoomChecksWriteEverySlotAndTheSwitch) {
    SetCheck3(State, 0);
    for (int k = 1; k <= CurveCount; ++k)
        EXPECT_EQ(Row(k, RowAutoZoomY), " 0");
    EXPECT_EQ(State.AutoZoomY, 0);
    EXPECT_EQ(Row(4, RowAutoZoomX), "1");
    SetCheck3(State, 1);
    for (int k = 1; k <= CurveCount; ++k)
        EXPECT_EQ(Row(k, RowAutoZoomY), " 1");
    EXPECT_EQ(State.AutoZoomY, 1);

    SetCheck4(State, 0);
    EXPECT_EQ(Row(10, RowAutoZoomX), " 0");
    EXPECT_EQ(State.AutoZoomX, 0);
    SetCheck4(State, 0); // no change: nothing rewritten
    EXPECT_EQ(State.AutoZoomX, 0);
}

// Thickness and style keep separate selections, so choosing thickness 3 clears 2 but not style 4.
// Moving Check5 to or from 1 inverts which group is enabled; setting the value it already has must
// therefore change nothing, or the groups would swap back. A click on the box of a disabled option
// is ignored.
TEST_F(SwitchingTest, BrokenLineSwitchAndSampleBoxes) {
    EditorControls& c = State.Controls;
    ClickSampleBox(c, 5); // style options disabled: nothing
    EXPECT_TRUE(c.Option[4].Selected);
    ClickSampleBox(c, 3);
    EXPECT_TRUE(c.Option[3].Selected);
    EXPECT_FALSE(c.Option[2].Selected);

    SetCheck5(c, 1);
    ClickSampleBox(c, 1); // thickness options now disabled
    EXPECT_TRUE(c.Option[3].Selected);
    ClickSampleBox(c, 5);
    EXPECT_TRUE(c.Option[5].Selected);
    EXPECT_FALSE(c.Option[4].Selected);
    SetCheck5(c, 1); // no change: no second inversion
    EXPECT_TRUE(c.Option[5].Enabled);
    SetCheck5(c, 0);
    EXPECT_FALSE(c.Option[5].Enabled);
    EXPECT_TRUE(c.Option[5].Selected); // the selection stays

    // The third state is smooth like 0: between the two nothing flips.
    SetCheck5(c, 2);
    EXPECT_EQ(c.Check5, 2);
    EXPECT_TRUE(c.Option[1].Enabled);
    SetCheck5(c, 1);
    EXPECT_TRUE(c.Option[5].Enabled);
    SetCheck5(c, 2);
    EXPECT_FALSE(c.Option[5].Enabled);
    EXPECT_TRUE(c.Option[1].Enabled);
}

} // namespace
} // namespace kurvix

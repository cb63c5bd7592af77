#include "numbers.h"
#include "plot_command.h"
#include "startup.h"

#include <gtest/gtest.h>

namespace kurvix {
namespace {

// Only two characters are read, so "100%" gives 10 and "2.5%" gives 2 from "2."; a negative number
// gives 0.
TEST(PlotCommandTest, ThresholdFromTheFirstTwoCharacters) {
    struct Case {
        const char* Text;
        int Percent;
    };
    for (const Case& c :
         {Case{"20%", 20}, Case{"5%", 5}, Case{"7%", 7}, Case{"100%", 10}, Case{"abc", 0},
          Case{"", 0}, Case{"-5", 0}, Case{" 9", 9}, Case{"2.5%", 2}, Case{"99", 99}})
        EXPECT_EQ(ThresholdPercent(QString::fromUtf8(c.Text)), c.Percent) << c.Text;
}

class PreparePlotTest : public testing::Test {
protected:
    void SetUp() override { StartEditor(State); }
    ProgramState State;
};

TEST_F(PreparePlotTest, NothingToDrawWhenAllSlotsAreEmpty) {
    State.Controls.Combo1 = "7%";
    EXPECT_FALSE(PreparePlot(State));
    EXPECT_EQ(State.AutoZoomPercent, 7);
    EXPECT_EQ(State.CurrentCurve, 1);
}

TEST_F(PreparePlotTest, TheOnlyCurveWithPointsExcludedDrawsNothing) {
    State.Grid.Cell(1, 0) = "1";
    State.Controls.Check1 = 1;
    EXPECT_FALSE(PreparePlot(State));
    State.Controls.Check1 = 0;
    EXPECT_TRUE(PreparePlot(State));
    EXPECT_EQ(State.Grid.Cell(1, 0), "1"); // shown again
}

TEST_F(PreparePlotTest, ShownCurveIsCommittedSortedAndShownAgain) {
    State.Grid.Cell(1, 0) = "2";
    State.Grid.Cell(2, 0) = "1";
    EXPECT_TRUE(PreparePlot(State));
    EXPECT_EQ(State.Grid.Cell(1, 0), "1");
    EXPECT_EQ(State.Table(1, ColX, RowPointCount), " 2");
}

TEST_F(PreparePlotTest, TheCommitAloneLeavesTheAutoZoomAsItIs) {
    State.AutoZoomPercent = 33;
    State.Controls.Combo1 = "7%";
    State.Grid.Cell(1, 0) = "2";
    State.Grid.Cell(2, 0) = "1";
    EXPECT_TRUE(CommitForPlot(State));
    EXPECT_EQ(State.AutoZoomPercent, 33);
    EXPECT_EQ(State.Table(1, ColX, RowPointCount), " 2");
    EXPECT_EQ(State.Grid.Cell(1, 0), "1"); // committed, sorted and shown again
}

// Slot 1 is shown and empty, so the units can only come from slot 2.
TEST_F(PreparePlotTest, AnIncludedNeighbourWithPointsSharesItsUnits) {
    State.Table(2, ColX, 1) = "1";
    State.Table(2, ColX, RowPointCount) = " 1";
    State.Table(2, ColX, RowXUnits) = "с";
    EXPECT_TRUE(PreparePlot(State));
    for (int k = 1; k <= CurveCount; ++k)
        EXPECT_EQ(State.Table(k, ColX, RowXUnits), "с");
}

} // namespace
} // namespace kurvix

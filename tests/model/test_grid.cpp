#include "points_grid.h"

#include <gtest/gtest.h>

namespace kurvix {
namespace {

TEST(CountGridPointsTest, CountsRowsBeforeTheFirstWhollyEmptyRow) {
    PointsGrid grid;
    EXPECT_EQ(CountGridPoints(grid), 0);

    grid.Cell(1, 0) = "1";
    grid.Cell(2, 0) = "2"; // F(X) empty: still a point
    grid.Cell(3, 0) = " ";
    grid.Cell(3, 1) = " "; // blanks only: a point
    grid.Cell(5, 0) = "5"; // after the gap: not part of the curve
    EXPECT_EQ(CountGridPoints(grid), 3);

    for (int i = 1; i <= MaxPoints; ++i)
        grid.Cell(i, 1) = "y";
    EXPECT_EQ(CountGridPoints(grid), MaxPoints);
}

TEST(PointsGridTest, ClearsAndFillsRows) {
    PointsGrid grid;
    CurveTable table;
    for (int i = 1; i <= 8; ++i) {
        table(3, ColX, i) = QString::number(i);
        table(3, ColY, i) = QString::number(10 * i);
    }
    FillGridRows(grid, table, 3, 8);
    EXPECT_EQ(grid.Cell(8, 1), "80");
    ClearGridRows(grid, 5);
    EXPECT_EQ(CountGridPoints(grid), 0);
    EXPECT_EQ(grid.Cell(6, 0), "6");
    ClearGridRows(grid, 5000); // kept to the grid
    EXPECT_TRUE(grid.Cell(8, 0).isEmpty());
}

TEST(PointsGridTest, LabelTexts) {
    EXPECT_EQ(PointsLabelText(5), " 5 - точек(ки)");
    EXPECT_EQ(PointsLabelText(0), " 0 - точек(ки)");
    EXPECT_EQ(MaximumLabelText(), "Максимум 1000 точек");
}

} // namespace
} // namespace kurvix

/*
 * Moves point texts from the table or from outside rows into the grid and derives the point count
 * from the grid's cells. The grid itself stores no count, so ReplaceShownPoints recounts after
 * changing cells and only then writes the label.
 */
#include "points_grid.h"

#include "numbers.h"
#include "program_state.h"

#include <algorithm>
#include <cassert>

namespace kurvix {

std::size_t PointsGrid::Index(int row, int column) {
    assert(row >= 0 && row < RowCount && column >= 0 && column < 2);
    return std::size_t(row) * 2 + column;
}

int CountGridPoints(const PointsGrid& grid) {
    // A gap ends the count: with rows 1, 2 and 4 filled the result is 2.
    for (int i = 1; i <= MaxPoints; ++i)
        if (grid.Cell(i, 0).isEmpty() && grid.Cell(i, 1).isEmpty()) return i - 1;
    return MaxPoints;
}

void ClearGridRows(PointsGrid& grid, int rows) {
    rows = std::clamp(rows, 0, MaxPoints);
    for (int i = 1; i <= rows; ++i) {
        grid.Cell(i, 0).clear();
        grid.Cell(i, 1).clear();
    }
}

void FillGridRows(PointsGrid& grid, const CurveTable& table, int slot, int rows) {
    rows = std::clamp(rows, 0, MaxPoints);
    for (int i = 1; i <= rows; ++i) {
        grid.Cell(i, 0) = table(slot, ColX, i);
        grid.Cell(i, 1) = table(slot, ColY, i);
    }
}

void ReplaceShownPoints(ProgramState& state, const std::vector<GridPoint>& rows) {
    // All rows are emptied first, since old rows left directly below a shorter new set would be
    // counted as its points.
    ClearGridRows(state.Grid, MaxPoints);
    const int written = int(std::min<std::size_t>(rows.size(), MaxPoints));
    for (int i = 1; i <= written; ++i) {
        state.Grid.Cell(i, 0) = rows[i - 1].first;
        state.Grid.Cell(i, 1) = rows[i - 1].second;
    }
    state.PointCount = CountGridPoints(state.Grid);
    state.Controls.Label8 = PointsLabelText(state.PointCount);
}

QString PointsLabelText(double count) {
    // NumberText supplies the leading blank, so 5 gives " 5 - точек(ки)".
    return NumberText(count) + QStringLiteral(" - точек(ки)");
}

QString MaximumLabelText() {
    return QStringLiteral("Максимум ") + QString::number(MaxPoints) + QStringLiteral(" точек");
}

} // namespace kurvix

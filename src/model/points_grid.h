#pragma once

#include "curve_table.h"

#include <QString>
#include <utility>
#include <vector>

namespace kurvix {

struct ProgramState;

// One point as the grid shows it: the X text and the F(X) text.
using GridPoint = std::pair<QString, QString>;

// The editor's working copy of the shown curve: rows 0 .. MaxPoints by columns
// 0 (X) and 1 (F(X)) of text. Row 0 is the fixed header.
class PointsGrid {
public:
    static constexpr int RowCount = MaxPoints + 1;

    QString& Cell(int row, int column) { return Cells[Index(row, column)]; }
    const QString& Cell(int row, int column) const { return Cells[Index(row, column)]; }

    // Header formatting, set at start-up and shown by the window.
    bool HeaderBold = false;
    int HeaderAlignment = 0;  // 4: centred both ways
    int ColWidth[2] = {0, 0}; // form units

private:
    static std::size_t Index(int row, int column);
    std::vector<QString> Cells = std::vector<QString>(RowCount * 2);
};

// The points are the rows before the first wholly empty row (1 .. MaxPoints);
// a row with text in one cell only is a point.
int CountGridPoints(const PointsGrid& grid);

// Empties both cells of rows 1 .. rows.
void ClearGridRows(PointsGrid& grid, int rows);

// Rows 1 .. rows of the grid from the point rows of a slot.
void FillGridRows(PointsGrid& grid, const CurveTable& table, int slot, int rows);

// The shown curve's points replaced by rows from outside (the spreadsheet's
// read-back, a paste): grid rows 1 .. MaxPoints emptied, the rows written from
// row 1 on (those after MaxPoints left out), then PointCount counted by
// CountGridPoints and shown in Label8. The caller leaves out the rows that are
// squeezed out; a row written with two empty texts ends the count.
void ReplaceShownPoints(ProgramState& state, const std::vector<GridPoint>& rows);

// Label8: NumberText of the count followed by " - точек(ки)".
QString PointsLabelText(double count);

// Label7: "Максимум 1000 точек".
QString MaximumLabelText();

} // namespace kurvix

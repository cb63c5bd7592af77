/*
 * Moves the editor from one curve slot to another. NextCurve and PreviousCurve store the grid and
 * controls in the table, change CurrentCurve, then load the new slot. The order matters, because
 * storing and loading both take their slot from CurrentCurve. Storing also shares the x units
 * among curves and sorts the slot's points by x.
 */
#include "curve_switching.h"

#include "auto_zoom.h"
#include "numbers.h"

#include <algorithm>
#include <vector>

namespace kurvix {
namespace {

// Copies the slot's x units to the slots that are not excluded, empty ones among them. An excluded
// or empty slot passes nothing on.
void ApplySharedUnits(CurveTable& table, int slot) {
    if (ValReading(table(slot, ColX, RowExcluded)) != 0 || SlotCountValue(table, slot) <= 0) return;
    const QString units = table(slot, ColX, RowXUnits);
    for (int k = 1; k <= CurveCount; ++k)
        if (ValReading(table(k, ColX, RowExcluded)) == 0) table(k, ColX, RowXUnits) = units;
}

} // namespace

// Leaves the grid empty and the sorted points only in the table, so ShowCurve has to follow before
// the grid is used again.
void CommitShownCurve(ProgramState& state) {
    const int s = state.CurrentCurve;
    CurveTable& table = state.Table;
    const EditorControls& controls = state.Controls;

    const int n = CountGridPoints(state.Grid);
    state.PointCount = n;
    for (int i = 1; i <= n; ++i) {
        table(s, ColX, i) = state.Grid.Cell(i, 0);
        table(s, ColY, i) = state.Grid.Cell(i, 1);
    }
    table(s, ColX, RowPointCount) = NumberText(n);
    table(s, ColX, RowName) = controls.Text4;
    table(s, ColX, RowXUnits) = controls.Text8;
    table(s, ColX, RowYUnits) = controls.Text7;
    table(s, ColX, RowExcluded) = NumberText(controls.Check1);
    table(s, ColX, RowNoMarkers) = NumberText(controls.Check2);
    table(s, ColX, RowColour) = NumberText(controls.LineColour[1]);
    table(s, ColX, RowAutoZoomY) = NumberText(controls.Check3);
    table(s, ColX, RowAutoZoomX) = NumberText(controls.Check4);
    // When k is 0 the row keeps its former value.
    if (const int k = SelectedInGroup(controls, FirstThicknessOption, LastThicknessOption))
        table(s, ColX, RowThickness) = QString::number(k);
    table(s, ColX, RowPolyline) = NumberText(controls.Check5);
    if (const int k = SelectedInGroup(controls, FirstStyleOption, LastStyleOption))
        table(s, ColX, RowLineStyle) = QString::number(k);
    // Must come after the rows above, as it reads the exclusion, point count and units back from
    // the table.
    ApplySharedUnits(table, s);

    // Every row is emptied, not only rows 1 .. n: rows after a gap (which only
    // a hand-made file can bring) must not join the next curve shown.
    ClearGridRows(state.Grid, MaxPoints);
    SortCurvePoints(table, s, n);
}

// Orders rows 1 to rows by x in single precision. Equal x keep their order: x of 3, 1, 1 takes the
// rows in the order 2, 3, 1.
void SortCurvePoints(CurveTable& table, int slot, int rows) {
    rows = std::clamp(rows, 0, MaxPoints);
    struct Key {
        float X;
        int Row;
    };
    std::vector<Key> keys(rows);
    for (int i = 0; i < rows; ++i)
        keys[i] = {RoundToSingle(ValReading(table(slot, ColX, i + 1))), i + 1};
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Key& a, const Key& b) { return a.X < b.X; });

    // All texts are moved out before any is put back, or a row would be overwritten before it was
    // read. The texts themselves stay as entered.
    std::vector<QString> x(rows), y(rows);
    for (int i = 0; i < rows; ++i) {
        x[i] = std::move(table(slot, ColX, keys[i].Row));
        y[i] = std::move(table(slot, ColY, keys[i].Row));
    }
    for (int i = 0; i < rows; ++i) {
        table(slot, ColX, i + 1) = std::move(x[i]);
        table(slot, ColY, i + 1) = std::move(y[i]);
    }
}

void ShowCurve(ProgramState& state) {
    const int s = state.CurrentCurve;
    const CurveTable& table = state.Table;
    EditorControls& controls = state.Controls;

    state.PointCount = SlotCountValue(table, s);
    controls.Text4 = table(s, ColX, RowName);
    controls.Text8 = table(s, ColX, RowXUnits);
    controls.Text7 = table(s, ColX, RowYUnits);
    controls.Check1 = CheckValue(ValReading(table(s, ColX, RowExcluded)));
    controls.Check2 = CheckValue(ValReading(table(s, ColX, RowNoMarkers)));
    controls.Label2 = QString::number(s);
    SetLineColours(controls, ColourValue(ValReading(table(s, ColX, RowColour))));
    controls.Label8 = PointsLabelText(state.PointCount);
    // This can write to all slots: if the curve's state differs from the check, it is carried over
    // to every curve.
    SetCheck3(state, CheckValue(ValReading(table(s, ColX, RowAutoZoomY))));
    SetCheck4(state, CheckValue(ValReading(table(s, ColX, RowAutoZoomX))));
    SelectOptionByText(controls, table(s, ColX, RowThickness), FirstThicknessOption,
                       LastThicknessOption);
    SetCheck5(controls, CheckValue(ValReading(table(s, ColX, RowPolyline))));
    SelectOptionByText(controls, table(s, ColX, RowLineStyle), FirstStyleOption, LastStyleOption);
    FillGridRows(state.Grid, table, s, RowLimit(state.PointCount, MaxPoints));
}

void NextCurve(ProgramState& state) {
    CommitShownCurve(state);
    // The slots form a ring: 1 follows CurveCount.
    state.CurrentCurve = state.CurrentCurve + 1 > CurveCount ? 1 : state.CurrentCurve + 1;
    ShowCurve(state);
}

void PreviousCurve(ProgramState& state) {
    CommitShownCurve(state);
    state.CurrentCurve = state.CurrentCurve - 1 < 1 ? CurveCount : state.CurrentCurve - 1;
    ShowCurve(state);
}

} // namespace kurvix

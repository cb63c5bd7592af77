/*
 * Turns the curve table into the bytes of an all-curves file and a read file back into table, grid
 * and controls. Saving encodes the whole table in memory first, so a text that cannot be stored
 * ends the save before anything is written to the path. Loading likewise parses the whole file
 * into an AllCurvesContents, and only a complete one is passed to ShowLoadedCurves, the one step
 * that changes the curves.
 */
#include "all_curves_file.h"

#include "curve_file.h"
#include "curve_switching.h"
#include "items.h"
#include "numbers.h"

namespace kurvix {

std::optional<QByteArray> AllCurvesFileBytes(const CurveTable& table) {
    ItemWriter out;
    for (int k = 1; k <= CurveCount; ++k) {
        // The count is checked first because it also bounds the point loop below. An empty count
        // passes as 0, so a slot never committed is written as a header line alone.
        const auto n = CountText(table(k, ColX, RowPointCount), true);
        if (!n) return std::nullopt;
        for (const int row : AllCurvesHeaderRows)
            out.Text(table(k, ColX, row));
        out.EndLine();
        for (int i = 1; i <= *n; ++i)
            out.PointLine(table(k, ColX, i), table(k, ColY, i));
    }
    if (!out.Ok()) return std::nullopt;
    return out.Bytes();
}

std::optional<AllCurvesContents> ReadAllCurvesFile(QByteArrayView bytes) {
    ItemReader reader(bytes);
    AllCurvesContents contents;
    for (SlotContents& slot : contents) {
        for (QString& text : slot.Header)
            if (!reader.NextText(text)) return std::nullopt;
        // Header[0] is the count because AllCurvesHeaderRows begins with RowPointCount. It is
        // limited to MaxPoints before the resize, so a damaged count cannot ask for a huge vector.
        const auto n = CountText(slot.Header[0], true);
        if (!n) return std::nullopt;
        slot.Points.resize(*n);
        for (auto& [x, y] : slot.Points)
            if (!reader.NextText(x) || !reader.NextText(y)) return std::nullopt;
    }
    return contents;
}

namespace {

// Slot 1 into the editor as the load leaves it before its closing commit.
void PutFirstSlot(ProgramState& state) {
    const CurveTable& table = state.Table;
    EditorControls& controls = state.Controls;
    const int n = RowLimit(SlotCountValue(table, 1), MaxPoints);
    FillGridRows(state.Grid, table, 1, n);
    controls.Text4 = table(1, ColX, RowName);
    controls.Text8 = table(1, ColX, RowXUnits);
    controls.Text7 = table(1, ColX, RowYUnits);
    controls.Check1 = CheckValue(ValReading(table(1, ColX, RowExcluded)));
    controls.Check2 = CheckValue(ValReading(table(1, ColX, RowNoMarkers)));
    const int colour = ColourValue(ValReading(table(1, ColX, RowColour)));
    for (int k = 1; k <= 3; ++k)
        controls.LineColour[k] = colour;
    controls.Label8 = PointsLabelText(n);
    SelectOptionByText(controls, table(1, ColX, RowThickness), FirstThicknessOption,
                       LastThicknessOption);
    SetBrokenLine(controls, CheckValue(ValReading(table(1, ColX, RowPolyline))));
    SelectOptionByText(controls, table(1, ColX, RowLineStyle), FirstStyleOption, LastStyleOption);
}

} // namespace

void ShowLoadedCurves(ProgramState& state, AllCurvesContents&& contents) {
    for (int k = 1; k <= CurveCount; ++k) {
        SlotContents& slot = contents[k - 1];
        for (std::size_t h = 0; h < AllCurvesHeaderRows.size(); ++h)
            state.Table(k, ColX, AllCurvesHeaderRows[h]) = std::move(slot.Header[h]);
        // Vector index 0 goes to table row 1: a slot of 3 points writes rows 1 to 3, and row 4
        // keeps its old texts, out of reach behind the new count.
        for (std::size_t i = 0; i < slot.Points.size(); ++i) {
            state.Table(k, ColX, int(i) + 1) = std::move(slot.Points[i].first);
            state.Table(k, ColY, int(i) + 1) = std::move(slot.Points[i].second);
        }
    }
    ClearGridRows(state.Grid, MaxPoints);
    // The current slot must be 1 and the editor must hold slot 1 before NextCurve runs, since that
    // call commits the editor into the current slot. With the old number or the old controls, the
    // previously shown curve would overwrite a slot just loaded.
    state.CurrentCurve = 1;
    PutFirstSlot(state);
    NextCurve(state);
    PreviousCurve(state);
}

FileResult SaveAllCurvesFile(const CurveTable& table, const QString& path) {
    const auto bytes = AllCurvesFileBytes(table);
    if (!bytes) return FileResult::UnsavableText;
    return WriteWholeFile(path, *bytes) ? FileResult::Done : FileResult::CannotWrite;
}

FileResult LoadAllCurvesFile(ProgramState& state, const QString& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return FileResult::CannotOpen;
    auto contents = ReadAllCurvesFile(*bytes);
    if (!contents) return FileResult::Damaged;
    ShowLoadedCurves(state, std::move(*contents));
    RememberFile(state.LoadedFiles, path);
    return FileResult::Done;
}

} // namespace kurvix

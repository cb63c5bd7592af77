/*
 * Writes the curve shown in the editor as a single-curve file and reads such a file back into the
 * editor. Both directions go through a complete intermediate result, the finished bytes or a
 * CurveFileContents, so a failure on the way leaves the path unwritten or the editor unchanged.
 * The order of the items in CurveFileBytes and ReadCurveFile must stay the same, as the items
 * carry no labels.
 */
#include "curve_file.h"

#include "items.h"
#include "numbers.h"

namespace kurvix {
namespace {

// Reads a flag from 0 to 255, passing on the missing item of a file that ended early. The range is
// tested before the conversion, in a form that a NaN fails too, and again afterwards, because a
// value such as -0.5 gets past the first test.
std::optional<int> ByteItem(const std::optional<Item>& item) {
    if (!item) return std::nullopt;
    const auto value = NumberItem(*item);
    if (!value || !(*value > -1 && *value < 256)) return std::nullopt;
    const std::int64_t whole = WholeNumber(*value);
    if (whole < 0 || whole > 255) return std::nullopt;
    return static_cast<int>(whole);
}

} // namespace

std::optional<QByteArray> CurveFileBytes(const EditorControls& controls, const PointsGrid& grid) {
    const int n = CountGridPoints(grid);
    ItemWriter out;
    out.Number(n);
    out.Text(controls.Text4);
    out.Text(controls.Text8);
    out.Text(controls.Text7);
    out.Number(controls.Check1);
    out.Number(controls.Check2);
    out.Number(controls.LineColour[1]);
    out.EndLine();
    // The option's number is stored as text, unlike the check boxes around it, and the reader
    // takes it with NextText to match.
    out.Text(QString::number(SelectedInGroup(controls, FirstThicknessOption, LastThicknessOption)));
    out.EndLine();
    out.Number(controls.Check5);
    out.EndLine();
    out.Text(QString::number(SelectedInGroup(controls, FirstStyleOption, LastStyleOption)));
    out.EndLine();
    for (int i = 1; i <= n; ++i)
        out.PointLine(grid.Cell(i, 0), grid.Cell(i, 1));
    if (!out.Ok()) return std::nullopt;
    return out.Bytes();
}

std::optional<CurveFileContents> ReadCurveFile(QByteArrayView bytes) {
    ItemReader reader(bytes);
    CurveFileContents c;

    const auto count = reader.Next();
    if (!count || count->Quoted) return std::nullopt;
    // Unlike a slot count in the all-curves file, an empty count is refused here.
    const auto n = CountText(count->Text, false);
    if (!n) return std::nullopt;
    c.Count = *n;
    if (!reader.NextText(c.Name) || !reader.NextText(c.XUnits) || !reader.NextText(c.YUnits))
        return std::nullopt;
    const auto excluded = ByteItem(reader.Next());
    // The second flag is read only when the first was good, so the single test below covers both
    // and makes the two dereferences after it valid.
    const auto noMarkers = excluded ? ByteItem(reader.Next()) : std::nullopt;
    if (!noMarkers) return std::nullopt;
    c.Excluded = *excluded;
    c.NoMarkers = *noMarkers;
    if (!reader.NextText(c.Colour) || !reader.NextText(c.Thickness)) return std::nullopt;
    const auto brokenLine = ByteItem(reader.Next());
    if (!brokenLine) return std::nullopt;
    c.BrokenLine = *brokenLine;
    if (!reader.NextText(c.LineStyle)) return std::nullopt;

    // The count is already known to be at most MaxPoints, which bounds this allocation.
    c.Points.resize(c.Count);
    for (auto& [x, y] : c.Points)
        if (!reader.NextText(x) || !reader.NextText(y)) return std::nullopt;
    return c;
}

// Only state 1 counts as broken, so the third state 2 enables the thickness options just as 0
// does. Exactly one of the two groups is enabled after each call.
void SetBrokenLine(EditorControls& controls, int state) {
    controls.Check5 = state;
    for (int k = FirstThicknessOption; k <= LastThicknessOption; ++k)
        controls.Option[k].Enabled = state != 1;
    for (int k = FirstStyleOption; k <= LastStyleOption; ++k)
        controls.Option[k].Enabled = state == 1;
}

void ShowLoadedCurve(ProgramState& state, const CurveFileContents& c) {
    state.PointCount = c.Count;
    // The whole grid is emptied first; otherwise a shorter curve would leave the last points of
    // the previous one below its own.
    ClearGridRows(state.Grid, MaxPoints);
    for (int i = 1; i <= c.Count; ++i) {
        state.Grid.Cell(i, 0) = c.Points[i - 1].first;
        state.Grid.Cell(i, 1) = c.Points[i - 1].second;
    }
    EditorControls& controls = state.Controls;
    controls.Text4 = c.Name;
    controls.Text8 = c.XUnits;
    controls.Text7 = c.YUnits;
    controls.Check1 = CheckValue(c.Excluded);
    controls.Check2 = CheckValue(c.NoMarkers);
    SetLineColours(controls, ColourValue(ValReading(c.Colour)));
    controls.Label8 = PointsLabelText(c.Count);
    SelectOptionByText(controls, c.Thickness, FirstThicknessOption, LastThicknessOption);
    SetBrokenLine(controls, CheckValue(c.BrokenLine));
    SelectOptionByText(controls, c.LineStyle, FirstStyleOption, LastStyleOption);
}

FileResult SaveCurveFile(const ProgramState& state, const QString& path) {
    const auto bytes = CurveFileBytes(state.Controls, state.Grid);
    if (!bytes) return FileResult::UnsavableText;
    return WriteWholeFile(path, *bytes) ? FileResult::Done : FileResult::CannotWrite;
}

FileResult LoadCurveFile(ProgramState& state, const QString& path) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return FileResult::CannotOpen;
    const auto contents = ReadCurveFile(*bytes);
    if (!contents) return FileResult::Damaged;
    ShowLoadedCurve(state, *contents);
    RememberFile(state.LoadedFiles, path);
    return FileResult::Done;
}

} // namespace kurvix

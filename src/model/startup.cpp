/*
 * Puts the program state into its starting condition: default texts go into the curve table first,
 * and the controls for curve 1 are then filled by reading that table back. One entry point does
 * all of this in place on the caller's state; the other runs it and then adds the documents folder
 * from the registry.
 */
#include "startup.h"

#include "auto_zoom.h"
#include "numbers.h"
#include "registry.h"

namespace kurvix {

QString DefaultCurveName(int slot) {
    return QStringLiteral("Кривая №") + QString::number(slot);
}

void StartEditor(ProgramState& state) {
    StartWithoutFolders(state);
    // Has to follow the shared start, which clears this field.
    state.DocumentsFolder =
        ReadRegistryString(RegistryRoot::CurrentUser, QLatin1String(ShellFoldersKey), "Personal");
}

void StartWithoutFolders(ProgramState& state) {
    state.VersionText = QStringLiteral("1.02");
    state.Controls.Caption = QStringLiteral("Kurvix ") + state.VersionText +
                             QStringLiteral(" - Программа построения графиков кривых");
    state.DocumentsFolder.clear();
    state.Controls.Label7 = MaximumLabelText();
    state.CurrentCurve = 1;
    state.AutoZoomY = 1;
    state.AutoZoomX = 1;
    // Replacing the whole table discards whatever it held, so this has to precede the defaults
    // written below.
    state.Table = CurveTable();
    state.ExcelBuffer = ExcelBufferArray();

    for (int slot = 1; slot <= CurveCount; ++slot) {
        state.Table(slot, ColX, RowName) = DefaultCurveName(slot);
        state.Table(slot, ColX, RowThickness) = QStringLiteral("2");
        state.Table(slot, ColX, RowAutoZoomY) = QStringLiteral("1");
        state.Table(slot, ColX, RowAutoZoomX) = QStringLiteral("1");
    }
    // Slots count from 1, so slot 1 takes entry 1 of the colour texts and entry 0 is not read
    // here.
    for (int slot = 1; slot <= CurveCount; ++slot)
        state.Table(slot, ColX, RowColour) = QString::fromLatin1(StartColourTexts[slot]);

    const CurveTable& table = state.Table;
    EditorControls& controls = state.Controls;
    controls.Text4 = DefaultCurveName(1);
    SetLineColours(controls, ColourValue(ValReading(table(1, ColX, RowColour))));
    SelectOptionByText(controls, table(1, ColX, RowThickness), FirstThicknessOption,
                       LastThicknessOption);
    SetCheck3(state, CheckValue(ValReading(table(1, ColX, RowAutoZoomY))));
    SetCheck4(state, CheckValue(ValReading(table(1, ColX, RowAutoZoomX))));

    PointsGrid& grid = state.Grid;
    grid.Cell(0, 0) = QStringLiteral("X");
    grid.Cell(0, 1) = QStringLiteral("F(X)");
    grid.HeaderBold = true;
    grid.HeaderAlignment = 4;
    grid.ColWidth[0] = grid.ColWidth[1] = 1500;
}

} // namespace kurvix

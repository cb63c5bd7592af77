#pragma once

#include "file_io.h"
#include "program_state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace kurvix {

// The single-curve file (.cvo): one curve exactly as the editor's controls and
// points grid show it. Four header lines (count, name, horizontal and vertical
// units, excluded, no markers, colour; thickness; broken line; line style),
// then one line "X","F(X)" per point.

struct CurveFileContents {
    int Count = 0; // 0 .. MaxPoints
    QString Name, XUnits, YUnits;
    int Excluded = 0, NoMarkers = 0; // 0 .. 255
    QString Colour, Thickness;
    int BrokenLine = 0; // 0 .. 255
    QString LineStyle;
    std::vector<std::pair<QString, QString>> Points; // Count pairs
};

// The file of the shown curve: points 1 .. CountGridPoints of the grid. Nothing
// when a text would not read back as saved (a double quote, or a character
// that Windows-1251 lacks).
std::optional<QByteArray> CurveFileBytes(const EditorControls& controls, const PointsGrid& grid);

// The whole file checked and read; nothing when it ends early, an item has the
// wrong kind (a quoted number, a text where a number belongs), the count is not
// a whole number from 0 to MaxPoints, or a flag is not a whole number 0 .. 255.
// Bytes after the last point are not read.
std::optional<CurveFileContents> ReadCurveFile(QByteArrayView bytes);

// Puts a read file into the editor in place of the shown curve: PointCount,
// the grid (emptied, then the file's points), the name and unit boxes, the
// check boxes, the sample lines' colour, Label8 and the options. The curve
// table and CurrentCurve are not touched; the next commit stores the curve.
void ShowLoadedCurve(ProgramState& state, const CurveFileContents& contents);

// Saves the shown curve to a path (the command's steps after the dialog).
FileResult SaveCurveFile(const ProgramState& state, const QString& path);

// Loads a path into the editor; on any failure nothing changes. The curve
// reaches the table at the next commit: a caller without a window (a renderer)
// runs NextCurve, then PreviousCurve, to store it in the slot CurrentCurve.
FileResult LoadCurveFile(ProgramState& state, const QString& path);

// Check5 with the enabled state of the options that goes with it: a broken
// line (1) disables the thickness options 1 .. 3 and enables the style options
// 4 .. 7; a smooth line (0, or the third state 2) the other way round.
void SetBrokenLine(EditorControls& controls, int state);

} // namespace kurvix

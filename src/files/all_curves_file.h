#pragma once

#include "file_io.h"
#include "program_state.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace kurvix {

// The all-curves file (.cva): the curve table's texts, unchanged. For each slot
// 1 .. CurveCount a header line of ten quoted texts (the rows of
// AllCurvesHeaderRows), then one line "X","F(X)" per point of the slot's count.

inline constexpr std::array<int, 10> AllCurvesHeaderRows = {
    RowPointCount, RowName,   RowXUnits,    RowYUnits,   RowExcluded,
    RowNoMarkers,  RowColour, RowThickness, RowPolyline, RowLineStyle};

struct SlotContents {
    std::array<QString, 10> Header; // in the order of AllCurvesHeaderRows
    std::vector<std::pair<QString, QString>> Points;
};

using AllCurvesContents = std::array<SlotContents, CurveCount>; // slots 1 .. CurveCount

// The file of the table. Nothing when a text would not read back as saved (a
// double quote, a character that Windows-1251 lacks) or a slot's count is not
// one the load accepts.
std::optional<QByteArray> AllCurvesFileBytes(const CurveTable& table);

// The whole file checked and read; nothing when it ends early, a quote is not
// closed, or a slot's count is neither empty (a slot never committed, read as
// 0) nor a whole number from 0 to MaxPoints. Unquoted items are texts too.
std::optional<AllCurvesContents> ReadAllCurvesFile(QByteArrayView bytes);

// Puts a read file into the table and the editor: every slot's header rows and
// point rows 1 .. count (the auto-zoom rows and the rows beyond the count keep
// what they held), then slot 1 into the controls and the grid, and the pair
// NextCurve, PreviousCurve, which commits slots 1 and 2 and shows slot 1.
void ShowLoadedCurves(ProgramState& state, AllCurvesContents&& contents);

// Saves the table to a path (the command's steps after the dialog); the caller
// has committed the shown curve.
FileResult SaveAllCurvesFile(const CurveTable& table, const QString& path);

// Loads a path into the table and the editor; on any failure nothing changes.
FileResult LoadAllCurvesFile(ProgramState& state, const QString& path);

} // namespace kurvix

#pragma once

#include "curve_table.h"
#include "editor_controls.h"
#include "file_id.h"
#include "points_grid.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace kurvix {

// Staging area for handing a table to the spreadsheet and back: rows
// 0 .. MaxPoints by columns 0 .. 2 of variant values.
class ExcelBufferArray {
public:
    static constexpr int RowCount = MaxPoints + 1;
    static constexpr int ColumnCount = 3;

    QVariant& operator()(int row, int column) {
        return Values[std::size_t(row) * ColumnCount + column];
    }
    const QVariant& operator()(int row, int column) const {
        return Values[std::size_t(row) * ColumnCount + column];
    }

private:
    std::vector<QVariant> Values = std::vector<QVariant>(RowCount * ColumnCount);
};

// Every program-wide value of the editor. The operations take it by reference;
// there is no other shared state.
struct ProgramState {
    QString VersionText;
    QString DocumentsFolder;
    int CurrentCurve = 1; // 1 .. CurveCount
    double PointCount = 0;
    int AutoZoomX = 1;
    int AutoZoomY = 1;
    int AutoZoomPercent = 0; // 0 .. 255
    CurveTable Table;
    ExcelBufferArray ExcelBuffer;
    PointsGrid Grid;
    EditorControls Controls;
    // The files loaded in this run: a picture saved never replaces one.
    std::vector<FileId> LoadedFiles;
};

} // namespace kurvix

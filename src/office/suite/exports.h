#pragma once

#include "curve_table.h"
#include "office_objects.h"

#include <QImage>
#include <QString>

namespace kurvix {

// The graph picture as the exports receive it: the image of the drawing
// surface and the surface's size in pixels (794 x 516).
struct GraphPicture {
    const QImage& Image;
    int Width = 0;
    int Height = 0;
};

// Cell addresses: the column letter for column k (0 -> "A", 19 -> "T") and a
// block "L<top>:R<bottom>".
QString ColumnLetter(int column);
QString BlockAddress(const QString& left, int top, const QString& right, int bottom);

// Hands the picture to the suite's office clipboard, then clears the system
// clipboard and puts the picture on it as an image. Without a GUI application
// there is no system clipboard, and only the office clipboard gets it.
void PutGraphOnClipboard(const GraphPicture& picture, OfficeSuite* suite);

// The spreadsheet export: a new visible workbook with the picture at A3 and,
// from row 34, the name, units and points of each included curve in its own
// pair of columns. The new spreadsheet replaces office.ExportSheet; once the
// export has written its last, the workbook's changes are watched as the
// user's (see ReleaseExportSheet). A creation or a call that fails throws
// its OfficeError: the export stops there and leaves what it had done.
void ExportToSpreadsheet(const CurveTable& table, const GraphPicture& picture,
                         OfficeObjects& office);

// The word-processor export: the curve blocks are built in a new spreadsheet in
// two bands of five curves, copied, and the spreadsheet hidden and released;
// then a new document gets the margins, a line break, the copied cells as a
// table and the picture before it. The word processor replaces office.WordApp.
// A failure throws its OfficeError, as in ExportToSpreadsheet.
void ExportToWordProcessor(const CurveTable& table, const GraphPicture& picture,
                           OfficeObjects& office);

// The graph window's unload: hides the spreadsheet of the last spreadsheet
// export and releases it (a workbook released hidden is closed). If hiding
// fails (nothing held, the user closed it) the reference is kept and nothing
// is reported. A workbook the user changed after the export is released shown
// and stays open.
void ReleaseExportSheet(OfficeObjects& office);

} // namespace kurvix

#pragma once

// Plain data files (.csv, .tsv, .txt, .dat) and pasted text: one table of
// numbers in lines, read by one function for the paste, a dropped file and the
// renderer.

#include "file_io.h"
#include "points_grid.h"
#include "program_state.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <vector>

namespace kurvix {

// The first column is X; each further column, up to CurveCount, is one curve.
struct DataTable {
    // The header line's cells after the first, with the characters that the
    // name box keeps (FilterTypedText), trimmed; empty without a header.
    QStringList Names;
    // Per curve column: the rows whose X cell and whose own cell hold numbers,
    // in the order of the text, at most MaxPoints each.
    std::vector<std::vector<GridPoint>> Curves;
};

// Reads a table from text. Lines end with LF, CR LF or CR; blank lines and
// lines starting with "#" are skipped. Cells are separated by a tab, a ";" or
// blanks (a run of blanks is one separator, while each tab or ";" ends a cell,
// so ";;" leaves an empty cell), and by a comma too unless the line has a tab
// or ";", or only blanks between numbers that each hold a comma between
// digits ("1,5 2,5"): there the comma is a decimal comma. A cell in double
// quotes may hold separators ("" is a quote). A cell is a number when its text
// as the spreadsheet's read-back gives it (trimmed, the first comma a point)
// is a decimal number; its grid text is that text, or its general form with 15
// significant digits when it has more; a number beyond the range of a double
// is not one. The first line that is not skipped is a header when its X cell
// is not a number. Rows whose X cell is empty or not a number are skipped;
// cells after the CurveCount-th curve are ignored, and so are the rows after
// each curve's MaxPoints-th point.
DataTable ReadDataTable(QStringView text);

// The text of a data file's bytes: UTF-8 (a leading byte-order mark dropped)
// when they are valid UTF-8, Windows-1251 otherwise.
QString DecodeDataFile(QByteArrayView bytes);

// The kinds of file Kurvix reads, told by the extension of the name in any case.
enum class FileType {
    AllCurves, // .cva
    OneCurve,  // .cvo
    Data,      // a plain data file: .csv, .tsv, .txt, .dat
    Other,
};

FileType FileTypeOf(const QString& path);

// A paste: the first curve column's points become the shown curve's points as
// the spreadsheet's read-back puts them (ReplaceShownPoints); the next commit
// stores them. Text without a single point changes nothing (false).
bool PastePoints(ProgramState& state, QStringView text);

// A data file's first two columns into the shown curve, as a paste. A file
// that cannot be read, holds no point or is named as no data file changes
// nothing.
FileResult LoadDataPoints(ProgramState& state, const QString& path);

// A data file into the curve table for the renderer: slot k takes curve column
// k's points (RowPointCount as a commit writes it) and the header's name where
// there is one; every other setting stays as start-up made it. Then slot 1 is
// shown. A file that cannot be read, holds no point in any column or is named
// as no data file changes nothing.
FileResult LoadDataTableFile(ProgramState& state, const QString& path);

// A curve file by its type, in any case: a .cva as "Загрузить все кривые..."
// loads it, a .cvo as "Загрузить кривую...". NotACurveFile, changing nothing,
// for a file of another type.
FileResult LoadCurveFileOfType(ProgramState& state, const QString& path);

// A file of the type its name was found to be (FileTypeOf), as the renderer
// loads it: a curve file as LoadCurveFileOfType, a data file as
// LoadDataTableFile. NotACurveFile, changing nothing, for FileType::Other.
FileResult LoadFileOfType(ProgramState& state, const QString& path, FileType type);

// A file dropped on the editor: a .cva loads as "Загрузить все кривые..." loads
// it, a .cvo as "Загрузить кривую...", a data file as LoadDataPoints. Any other
// file changes nothing (CannotOpen).
FileResult OpenDroppedFile(ProgramState& state, const QString& path);

// True for the names of the files OpenDroppedFile loads: curve and data files.
bool IsDroppableFileName(const QString& path);

} // namespace kurvix

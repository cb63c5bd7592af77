#pragma once

// The table-editing link: the shown curve's points go to a new spreadsheet, and
// while the link is on, the sheet's first two columns are read back into the
// editor's points grid once a second (Timer1). The link belongs to the grid,
// not to a curve: after a move to another curve the next tick fills the grid
// of the newly shown one. Nothing is ever reported to the user.

#include "office_objects.h"
#include "program_state.h"

#include <QLocale>
#include <QString>
#include <QVariant>

namespace kurvix {

// The sheet range of the link, "A1:B1000"; rows below it are never read or written.
QString EditRangeAddress();

// Command1 and mnuFileEdit. Creates a new spreadsheet into office.EditSheet
// (the earlier one stays open for the user, no longer read), shows it, sends
// grid rows 1 .. MaxPoints to the sheet rows of the same numbers in one call
// (a non-empty text as the number ValReading gives, an empty one as an empty
// cell), sets the column width 12 and turns Timer1 on. When a step fails the
// whole command runs once more with a new spreadsheet; when that fails too it
// ends there, throwing that try's OfficeError.
void OpenEditLink(ProgramState& state, OfficeObjects& office);

// One tick of Timer1. Timer1 is off while the tick works and on again at its
// end, whatever happened. The sheet range is read in one call; on success the
// grid's rows 1 .. MaxPoints are replaced by the rows that are not wholly
// empty, packed upwards, each cell as CellValueText gives it; then PointCount
// and Label8 follow CountGridPoints. A failed read (nothing held, the user
// closed the sheet, the office died or hung) leaves the grid, PointCount and
// Label8 as they were and throws its OfficeError, with Timer1 on again.
// Numbers take their decimal separator from the locale, before the comma rule.
void PollEditSheet(ProgramState& state, OfficeObjects& office,
                   const QLocale& locale = QLocale::system());

// The end of the link inside the plot command: hides the spreadsheet, releases
// office.EditSheet and turns Timer1 off. If hiding fails (nothing held, or the
// user closed the sheet) the reference and Timer1 are left as they were, and
// nothing is thrown: the plot command goes on.
void EndEditLink(ProgramState& state, OfficeObjects& office);

// The grid text of one cell read from the sheet:
// - a number: its general form with up to 15 significant digits, no leading
//   blank, the locale's decimal separator in place of the point when that
//   separator is a comma (any other separator leaves the point, so that the
//   text keeps its value);
// - a text: the text itself; an empty cell: the empty text; anything else:
//   its text form;
// then trimmed of blanks, its first comma turned into a point, and every
// character that a curve file cannot hold (a double quote, or one outside
// Windows-1251, such as "²") replaced by "?". The replacement is never part
// of a number, so ValReading of the result equals ValReading of the text
// before it, and a later save of the curve never fails on a typed cell.
QString CellValueText(const QVariant& cell, QChar decimalSeparator);

} // namespace kurvix

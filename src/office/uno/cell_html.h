#pragma once

// The HTML form of copied spreadsheet cells, made lighter for the word
// processor's import without changing the table it shows.

#include <QByteArray>

namespace kurvix {

// The cells' HTML with two changes inside each <td> tag
// - the spreadsheet's own value and number-format attributes (sdval, sdnum)
//   are left out, so the cells go in as text, as they show. The word
//   processor keeps every distinct cell value once and compares each new one
//   with all those before it: 20,000 values cost it a third of a second.
// - a style naming the same border on all four sides, and no other border
//   property, names it once ("border: …"), which the import reads in half the
//   time.
// and one change outside them: the smallest font size tag, which the
// spreadsheet writes for 8 pt and the import reads as 7 pt, names 8 pt.
// Everything else, the cells' texts included, is left byte for byte.
QByteArray WordTableHtml(const QByteArray& html);

} // namespace kurvix

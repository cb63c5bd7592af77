#pragma once

#include "curve_table.h"

namespace kurvix {

// Before the first text of a process that draws one picture: when every text
// the table's picture can show (names and units; the labels are digits) is in
// the Windows-1251 repertoire, which the graph's Liberation faces cover whole,
// the font configuration holds only those faces, with the system's and the
// user's rendering settings (hinting, antialiasing, their own rules), so that
// the first text costs no reading of the whole font set-up. Otherwise, or when
// the faces are missing or FONTCONFIG_FILE or FONTCONFIG_PATH is set, nothing
// changes. The pixels are the same either way: these faces are the ones the
// whole set-up finds for the graph's names.
void UseOnlyTheGraphFaces(const CurveTable& table);

} // namespace kurvix

#pragma once

#include "drawing_values.h"

namespace kurvix {

// The last stage of a drawing: every included slot in order, over the axes, as
// its line (broken or smooth), its point markers and its legend entry. The
// legend has two rows of five cells along the bottom margin; the cell follows
// the order of the included curves. Counts LegendCount up.
void DrawCurves(const CurveTable& table, DrawingValues& values, Surface& surface);

// The legend text of a slot: its name, then "," and its vertical units when
// those are more than blanks (the units are appended untrimmed), cut to what
// can show.
QString LegendText(const CurveTable& table, int slot);

} // namespace kurvix

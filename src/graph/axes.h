#pragma once

#include "drawing_values.h"

namespace kurvix {

// The text of a tick label: the value to 15 significant digits in the form
// NumberText writes, with the given decimal separator; a leading blank for
// values >= 0 (negative zero included), a minus sign otherwise.
QString LabelText(double value, const QString& decimalSeparator);

// Rounds to 5 decimals, halves to even (of the binary value).
double RoundTo5(double value);

// The two axis lines, each three one-pixel lines shaded dark, middle and light,
// with arrowheads at the right and the top end: the vertical one at XAxisPos
// from the top to the bottom of the plot area, the horizontal one at YAxisPos
// from MarginX to the right edge. Leaves DrawWidth 1 and DrawStyle 0.
void DrawAxisLines(const DrawingValues& values, Surface& surface);

// The dotted tick marks, grid lines and tick labels of both axes, the "0" at
// the crossing of a zoomed X axis, the X units caption and the power-of-ten
// markers. Each side of an axis runs a Single counter from 0 by the tick step
// up to its limit; a sum beyond the Single range, or one that stops growing (a
// step lost below the Single range), ends the side. Leaves DrawStyle 0,
// ForeColor black, and the font "Ms sans serif" at 7 points once a power marker
// was printed.
void DrawTicksAndLabels(const DrawingValues& values, Surface& surface);

} // namespace kurvix

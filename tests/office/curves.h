#pragma once

// Curve tables for the export tests.

#include "curve_table.h"

#include <QImage>
#include <QString>

namespace kurvix::testing {

// Stores a curve of n points (X = j, F(X) = j / 2 + slot) in the slot, included,
// named "Curve <slot>" with units "s" and "m".
void StoreCurve(CurveTable& table, int slot, int n);

// A graph picture of 794 x 516 pixels with a pattern in it.
QImage PatternPicture();

} // namespace kurvix::testing

#pragma once

#include "drawing_values.h"

namespace kurvix {

// The working copy of one slot's points: X - XShift and F(X) - YShift of the
// rows 1 .. n as Singles (clipped to the Single range), in table order. n is the
// number of point rows the slot's count makes valid (SlotPointRows), so a
// damaged count such as 3.5 gives three points and never a made-up fourth.
WorkPoints FillWorkPoints(const CurveTable& table, int slot, const DrawingValues& values);

// Sorts the points ascending by X; points with equal X keep their order.
void SortPointsByX(WorkPoints& points);

} // namespace kurvix

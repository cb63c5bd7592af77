#pragma once

#include "drawing_values.h"

#include <QLocale>

namespace kurvix {

// Draws the graph of the included curves of the table on the surface and
// returns the drawing values it computed. The stages run in order:
//   1. layout and reset (the picture is sized and cleared),
//   2. the included curves,
//   3. their data range,
//   4. the scales and origins of both axes, with auto-zoom,
//   5. the axis lines,
//   6. the tick steps, then the ticks, grid, labels, caption and power markers,
//   7. the curves themselves with their markers and legend entries (DrawCurves).
// The tick labels use the locale's decimal separator. Values beyond the Single
// range are drawn at its edge (see ClippedSingle); with no slot included the
// bare axes of 0 .. 1 are drawn. The table is only read.
DrawingValues DrawGraph(const CurveTable& table, const ZoomSettings& zoom, Surface& surface,
                        const QLocale& locale = QLocale::system());

// Stages 1 .. 6 alone: everything the curves are drawn over.
DrawingValues DrawGraphBackground(const CurveTable& table, const ZoomSettings& zoom,
                                  Surface& surface, const QLocale& locale = QLocale::system());

} // namespace kurvix

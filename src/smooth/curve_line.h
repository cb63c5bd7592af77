#pragma once

#include "curve_table.h"
#include "fit_table.h"
#include "surface.h"
#include "work_points.h"

namespace kurvix {

// How a curve's line is drawn, from the parameter rows of its slot.
struct CurveLineSettings {
    Colour LineColour = 0;  // RowColour, rounded, kept to 0 .. 0xFFFFFF
    int PenWidth = 1;       // RowThickness rounded; a value outside 1 .. 3 gives 1
    bool Broken = false;    // RowPolyline reads as exactly 1
    int Style = 0;          // RowLineStyle - 1 rounded; a value outside 0 .. 3 gives 0 (solid)
    bool ThinStyle = false; // RowLineStyle - 1 > 0: a broken line is drawn 1 pixel wide
};

// The settings of a slot, read from its texts; a drawing reads them once per curve.
CurveLineSettings ReadCurveLineSettings(const CurveTable& table, int slot);

// The pen of a curve's line and of its legend sample: PenWidth, and for a
// broken line its Style, one pixel wide where ThinStyle holds.
void SetLinePen(Surface& surface, const CurveLineSettings& line);

// The blend weight of an inner smooth segment from pixel column startX to endX at
// sample column sampleX, for the kinds of its right and left fits: the sine weight
// sin((sampleX - startX) 1.5708 / (endX - startX)) or one half, by pair of kinds.
// Kinds outside 1 .. 4 take one half.
double BlendWeight(double rightKind, double leftKind, float sampleX, float startX, float endX);

// Draws the line of a curve with the settings `line` through its sorted working
// points onto the surface: straight lines between the points for a broken line, for a smooth
// line one pixel column after another along the fits of `fits` (from FitSegments
// of the same points and mapping), blending a segment's two fits inside the
// curve. Entered with DrawWidth 1, DrawStyle 0 and ForeColor black; leaves
// DrawWidth 1 and DrawStyle 0.
//
// The line is one connected path through every point's pixel. A fit's height on
// a segment is kept between the heights of the segment's two points (sound fits
// are monotone there, so this only limits overflowing or degenerate ones); a fit
// with no value there follows the straight line between them. Samples lying
// wholly outside the picture's width (at least 794 pixels) are not drawn, so
// absurd pixel positions cost no time. No coordinate handed to the surface is NaN or infinite.
void DrawCurveLine(Surface& surface, const CurveLineSettings& line, const WorkPoints& points,
                   const FitTable& fits, const PixelMapping& mapping);

} // namespace kurvix

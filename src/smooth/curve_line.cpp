#include "curve_line.h"

#include "numbers.h"
#include "point_pixels.h"

#include <algorithm>
#include <cmath>

namespace kurvix {
namespace {

// Half of 3.1416, the constant of the sine weight, on purpose not pi / 2.
constexpr double QuarterTurn = 1.5708;
// Samples this far outside the picture's width draw nothing, even at the widest pen.
constexpr float ClipMargin = 8;
// The graph picture's width, the least width clipped to, so that a surface not yet
// sized still shows the whole graph.
constexpr int LeastClipWidth = 794;

// Whether an inner segment blends its fits with the sine weight, by kind of its
// right fit (row) and left fit (column); the others take the mean.
constexpr bool SineBlend[4][4] = {{true, false, true, false},
                                  {false, true, false, false},
                                  {true, true, true, false},
                                  {false, false, true, false}};

struct LineContext {
    Surface& Target;
    Colour LineColour;
    float ClipLeft;
    float ClipRight;
};

// The pixels of a segment's two points, in the curve's order (ascending X).
struct Segment {
    float StartX, StartY, EndX, EndY;
};

bool IsNarrow(const Segment& segment) {
    return float(std::fabs(double(segment.StartX) - double(segment.EndX))) < 2.f;
}

// The height of a fit at x that the segment can draw: between the heights of its
// two points, and on the straight line between them where the fit has no value.
double HeightOn(const Segment& segment, const Fit& fit, double x) {
    const double value = FitValue(fit, x);
    if (std::isnan(value))
        return segment.StartY + (double(segment.EndY) - segment.StartY) * (x - segment.StartX) /
                                    (double(segment.EndX) - segment.StartX);
    return std::clamp(value, double(std::min(segment.StartY, segment.EndY)),
                      double(std::max(segment.StartY, segment.EndY)));
}

// Lines to the samples StartX, StartX + 1, ... while x <= EndX - 1, at the heights given.
template <typename HeightAt>
void DrawSamples(const LineContext& context, const Segment& segment, HeightAt heightAt) {
    const float lastSample = segment.EndX - 1.0f;
    float sampleX = segment.StartX;
    // The skipped samples and the line to the first drawn one lie left of the picture.
    if (sampleX < context.ClipLeft)
        sampleX =
            float(double(segment.StartX) + std::ceil(double(context.ClipLeft) - segment.StartX));
    for (; sampleX <= lastSample; sampleX += 1.0f) {
        context.Target.LineTo(sampleX, float(heightAt(sampleX)), context.LineColour);
        // From here on the line runs right of the picture.
        if (sampleX > context.ClipRight) break;
    }
}

void DrawStraight(const LineContext& context, const Segment& segment) {
    context.Target.Line(segment.StartX, segment.StartY, segment.EndX, segment.EndY,
                        context.LineColour);
}

// The first segment follows the right fit of row 1 and starts with a dot in ForeColor.
void DrawFirstSegment(const LineContext& context, const Segment& segment, const Fit& rightFit) {
    if (IsNarrow(segment)) return DrawStraight(context, segment);
    context.Target.PSet(segment.StartX, float(HeightOn(segment, rightFit, segment.StartX)));
    DrawSamples(context, segment, [&](float x) { return HeightOn(segment, rightFit, x); });
    context.Target.LineTo(segment.EndX, segment.EndY, context.LineColour);
}

// An inner segment blends its right fit into its left fit.
void DrawInnerSegment(const LineContext& context, const Segment& segment, const Fit& rightFit,
                      const Fit& leftFit) {
    if (IsNarrow(segment)) return DrawStraight(context, segment);
    context.Target.LineTo(segment.StartX, float(HeightOn(segment, rightFit, segment.StartX)),
                          context.LineColour);
    DrawSamples(context, segment, [&](float x) {
        const double left = HeightOn(segment, leftFit, x), right = HeightOn(segment, rightFit, x);
        return left + (right - left) *
                          BlendWeight(rightFit.Kind, leftFit.Kind, x, segment.StartX, segment.EndX);
    });
    context.Target.LineTo(segment.EndX, segment.EndY, context.LineColour);
}

// The last segment follows the left fit of the last row and closes on the last point.
void DrawLastSegment(const LineContext& context, const Segment& segment, const Fit& leftFit) {
    if (IsNarrow(segment)) return DrawStraight(context, segment);
    context.Target.LineTo(segment.StartX, float(HeightOn(segment, leftFit, segment.StartX)),
                          context.LineColour);
    DrawSamples(context, segment, [&](float x) { return HeightOn(segment, leftFit, x); });
    context.Target.LineTo(segment.EndX, float(HeightOn(segment, leftFit, segment.EndX)),
                          context.LineColour);
    context.Target.LineTo(segment.EndX, segment.EndY, context.LineColour);
}

} // namespace

CurveLineSettings ReadCurveLineSettings(const CurveTable& table, int slot) {
    CurveLineSettings line;
    line.LineColour = ColourValue(ValReading(table(slot, ColX, RowColour)));
    const auto width = WholeNumber(ValReading(table(slot, ColX, RowThickness)));
    line.PenWidth = width >= 1 && width <= 3 ? int(width) : 1;
    line.Broken = ValReading(table(slot, ColX, RowPolyline)) == 1;
    const double styleValue = ValReading(table(slot, ColX, RowLineStyle)) - 1;
    const auto style = WholeNumber(styleValue);
    line.Style = style >= 0 && style <= 3 ? int(style) : 0;
    line.ThinStyle = styleValue > 0;
    return line;
}

void SetLinePen(Surface& surface, const CurveLineSettings& line) {
    surface.DrawWidth = line.PenWidth;
    if (!line.Broken) return;
    surface.DrawStyle = line.Style;
    if (line.ThinStyle) surface.DrawWidth = 1;
}

double BlendWeight(double rightKind, double leftKind, float sampleX, float startX, float endX) {
    const auto index = [](double kind) {
        for (int k = 1; k <= 4; ++k)
            if (kind == k) return k - 1;
        return -1;
    };
    const int rightIndex = index(rightKind), leftIndex = index(leftKind);
    if (rightIndex < 0 || leftIndex < 0 || !SineBlend[rightIndex][leftIndex]) return 0.5;
    return std::sin((double(sampleX) - startX) * QuarterTurn / (double(endX) - startX));
}

void DrawCurveLine(Surface& surface, const CurveLineSettings& line, const WorkPoints& points,
                   const FitTable& fits, const PixelMapping& mapping) {
    const PointPixels pixels = PixelsOf(points, mapping);
    const int count = pixels.Count();
    const LineContext context{surface, line.LineColour, -ClipMargin,
                              float(std::max(surface.Width(), LeastClipWidth)) + ClipMargin};
    // The segment from a point to the next.
    const auto segmentFrom = [&pixels](int point) {
        return Segment{pixels.X[point], pixels.Y[point], pixels.X[point + 1], pixels.Y[point + 1]};
    };

    SetLinePen(surface, line);
    // Each triple of points from `point` on: its first segment, and the second
    // where it is the last of the curve (or for a broken line, always).
    for (int point = 1; point <= count - 2; ++point) {
        const Segment segment = segmentFrom(point);
        const Segment nextSegment = segmentFrom(point + 1);
        if (line.Broken) {
            DrawStraight(context, segment);
            DrawStraight(context, nextSegment);
            continue;
        }
        if (point == 1)
            DrawFirstSegment(context, segment, fits.RightFit(1));
        else
            DrawInnerSegment(context, segment, fits.RightFit(point), fits.LeftFit(point));
        if (point == count - 2) DrawLastSegment(context, nextSegment, fits.LeftFit(point + 1));
    }
    if (count == 2) DrawStraight(context, segmentFrom(1));
    surface.DrawWidth = 1;
    surface.DrawStyle = 0;
}

} // namespace kurvix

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

struct Segment {
    float Xa, Ya, Xb, Yb;
};

bool IsNarrow(const Segment& s) {
    return float(std::fabs(double(s.Xa) - double(s.Xb))) < 2.f;
}

// The height of a fit at x that the segment can draw: between the heights of its
// two points, and on the straight line between them where the fit has no value.
double HeightOn(const Segment& s, const Fit& fit, double x) {
    const double value = FitValue(fit, x);
    if (std::isnan(value)) return s.Ya + (double(s.Yb) - s.Ya) * (x - s.Xa) / (double(s.Xb) - s.Xa);
    return std::clamp(value, double(std::min(s.Ya, s.Yb)), double(std::max(s.Ya, s.Yb)));
}

// Lines to the samples xa, xa + 1, ... while x <= xb - 1, at the heights given.
template <typename HeightAt>
void DrawSamples(const LineContext& c, const Segment& s, HeightAt heightAt) {
    const float bound = s.Xb - 1.0f;
    float x = s.Xa;
    // The skipped samples and the line to the first drawn one lie left of the picture.
    if (x < c.ClipLeft) x = float(double(s.Xa) + std::ceil(double(c.ClipLeft) - s.Xa));
    for (; x <= bound; x += 1.0f) {
        c.Target.LineTo(x, float(heightAt(x)), c.LineColour);
        // From here on the line runs right of the picture.
        if (x > c.ClipRight) break;
    }
}

void DrawStraight(const LineContext& c, const Segment& s) {
    c.Target.Line(s.Xa, s.Ya, s.Xb, s.Yb, c.LineColour);
}

// The first segment follows the right fit of row 1 and starts with a dot in ForeColor.
void DrawFirstSegment(const LineContext& c, const Segment& s, const Fit& f) {
    if (IsNarrow(s)) return DrawStraight(c, s);
    c.Target.PSet(s.Xa, float(HeightOn(s, f, s.Xa)));
    DrawSamples(c, s, [&](float x) { return HeightOn(s, f, x); });
    c.Target.LineTo(s.Xb, s.Yb, c.LineColour);
}

// An inner segment blends its right fit r into its left fit l.
void DrawInnerSegment(const LineContext& c, const Segment& s, const Fit& r, const Fit& l) {
    if (IsNarrow(s)) return DrawStraight(c, s);
    c.Target.LineTo(s.Xa, float(HeightOn(s, r, s.Xa)), c.LineColour);
    DrawSamples(c, s, [&](float x) {
        const double left = HeightOn(s, l, x), right = HeightOn(s, r, x);
        return left + (right - left) * BlendWeight(r.Kind, l.Kind, x, s.Xa, s.Xb);
    });
    c.Target.LineTo(s.Xb, s.Yb, c.LineColour);
}

// The last segment follows the left fit of the last row and closes on the last point.
void DrawLastSegment(const LineContext& c, const Segment& s, const Fit& f) {
    if (IsNarrow(s)) return DrawStraight(c, s);
    c.Target.LineTo(s.Xa, float(HeightOn(s, f, s.Xa)), c.LineColour);
    DrawSamples(c, s, [&](float x) { return HeightOn(s, f, x); });
    c.Target.LineTo(s.Xb, float(HeightOn(s, f, s.Xb)), c.LineColour);
    c.Target.LineTo(s.Xb, s.Yb, c.LineColour);
}

void SetBrokenStyle(Surface& surface, const CurveLineSettings& line) {
    surface.DrawStyle = line.Style;
    if (line.ThinStyle) surface.DrawWidth = 1;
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

double BlendWeight(double rightKind, double leftKind, float x, float x1, float x2) {
    const auto index = [](double kind) {
        for (int k = 1; k <= 4; ++k)
            if (kind == k) return k - 1;
        return -1;
    };
    const int r = index(rightKind), l = index(leftKind);
    if (r < 0 || l < 0 || !SineBlend[r][l]) return 0.5;
    return std::sin((double(x) - x1) * QuarterTurn / (double(x2) - x1));
}

void DrawCurveLine(Surface& surface, const CurveTable& table, int slot, const WorkPoints& points,
                   const FitTable& fits, const PixelMapping& mapping) {
    const CurveLineSettings line = ReadCurveLineSettings(table, slot);
    const PointPixels p = PixelsOf(points, mapping);
    const int n = p.Count();
    const LineContext c{surface, line.LineColour, -ClipMargin,
                        float(std::max(surface.Width(), LeastClipWidth)) + ClipMargin};

    surface.DrawWidth = line.PenWidth;
    for (int i = 1; i <= n - 2; ++i) {
        const Segment first{p.X[i], p.Y[i], p.X[i + 1], p.Y[i + 1]};
        const Segment second{p.X[i + 1], p.Y[i + 1], p.X[i + 2], p.Y[i + 2]};
        if (line.Broken) {
            SetBrokenStyle(surface, line);
            DrawStraight(c, first);
            DrawStraight(c, second);
            continue;
        }
        if (i == 1)
            DrawFirstSegment(c, first, fits.RightFit(1));
        else
            DrawInnerSegment(c, first, fits.RightFit(i), fits.LeftFit(i));
        if (i == n - 2) DrawLastSegment(c, second, fits.LeftFit(i + 1));
    }
    if (n == 2) {
        if (line.Broken) SetBrokenStyle(surface, line);
        DrawStraight(c, {p.X[1], p.Y[1], p.X[2], p.Y[2]});
    }
    surface.DrawWidth = 1;
    surface.DrawStyle = 0;
}

} // namespace kurvix

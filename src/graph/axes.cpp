#include "axes.h"

#include "graph_layout.h"
#include "numbers.h"

#include <cmath>

namespace kurvix {
namespace {

constexpr int PlotBottom = SurfaceHeight - MarginY; // 476

// Moves the tick counter on by the step as a Single sum. A sum beyond the Single
// range is infinite and ends the side; a sum that does not grow (a step lost
// below the Single range) ends it too.
bool NextTick(float& counter, float step) {
    const float next = RoundToSingle(double(counter) + step);
    // The negated comparison also ends the side for a step of zero or NaN, which would otherwise
    // loop without end.
    if (!(next > counter)) return false;
    counter = next;
    return true;
}

// One side of the X axis: direction +1 runs rightwards from the origin, -1 leftwards.
void DrawXSide(const DrawingValues& v, Surface& s, float limit, int direction) {
    const double power = std::pow(10.0, v.XExponent);
    const float step = TickStepValue(v.XExponent, v.XStepFactor);
    // Despite its name, YAxisPos is the row of the horizontal axis, the one these ticks cross;
    // XAxisPos is the column of the vertical axis.
    const float b = v.YAxisPos;
    for (float t = 0; t <= limit;) {
        // Worked out in double and brought to Single once. With origin 100, scale 0.5 and counter
        // 40, the left side's tick stands at column 80.
        const float x = ClippedSingle(v.XOrigin + direction * double(v.XScale) * t);
        s.Line(x, b + 3, x, b - 3);
        // At counter 0 a grid line is drawn only on a shifted axis, but the tick and its label
        // come in both cases.
        if (v.XShifted == 1 || t != 0) {
            if (direction > 0)
                s.Line(x, PlotBottom, x, MarginY, GridColour);
            else
                s.Line(x, MarginY, x, PlotBottom, GridColour);
        }
        s.CurrentX = x - 3;
        s.CurrentY = b + 1;
        // The counter part is rounded before the shift is added, so the shift keeps its own
        // digits. With exponent 3 and no shift, counter 2000 is labelled 2, and the marker
        // supplies the power.
        s.Print(LabelText(v.XShift / power + RoundTo5(direction * double(t) / power),
                          v.DecimalSeparator));
        if (!NextTick(t, step)) break;
    }
}

// One side of the Y axis: direction +1 runs upwards from the origin, -1 downwards.
void DrawYSide(const DrawingValues& v, Surface& s, float limit, int direction) {
    const double power = std::pow(10.0, v.YExponent);
    const float step = TickStepValue(v.YExponent, v.YStepFactor);
    const float a = v.XAxisPos;
    for (float t = 0; t <= limit;) {
        // Rows grow downwards, so the upward side subtracts.
        const float y = ClippedSingle(v.YOrigin - direction * double(v.YScale) * t);
        s.Line(a + 3, y, a - 3, y);
        // Here the label is skipped along with the grid line at counter 0, unlike in DrawXSide,
        // which prints its label there.
        if (v.YShifted == 1 || t != 0) {
            if (direction > 0)
                s.Line(MarginX, y, SurfaceWidth - MarginX, y, GridColour);
            else
                s.Line(SurfaceWidth - MarginX, y, MarginX, y, GridColour);
            s.CurrentX = a + 1;
            s.CurrentY = y;
            s.Print(LabelText(v.YShift / power + RoundTo5(direction * double(t) / power),
                              v.DecimalSeparator));
        }
        if (!NextTick(t, step)) break;
    }
}

enum class AxisCase { Positive, Negative, Mixed };

AxisCase CaseOf(float min, float max) {
    // Tested first, so a range of 0 to 0 counts as Positive, while -5 to 0 is Negative.
    if (min >= 0) return AxisCase::Positive;
    if (max <= 0) return AxisCase::Negative;
    return AxisCase::Mixed;
}

QString ExponentText(double exponent) {
    return QString::number(WholeNumber(exponent));
}

void PrintAt(Surface& s, float x, float y, const QString& text) {
    s.CurrentX = x;
    s.CurrentY = y;
    s.Print(text);
}

// The X units caption and the power markers, in black.
void DrawCaptionAndMarkers(const DrawingValues& v, Surface& s) {
    s.ForeColor = Black;
    // The caption goes to the right end unless the vertical axis stands in the last quarter of the
    // width; then it moves to the left margin.
    const bool yAxisLeft = ClippedSingle(0.75 * SurfaceWidth) > v.XAxisPos;
    if (yAxisLeft)
        PrintAt(s, float(SurfaceWidth - 8 * v.XUnitsCaption.size()), v.YAxisPos - 32,
                v.XUnitsCaption);
    else
        PrintAt(s, MarginX - 16, v.YAxisPos - 32, v.XUnitsCaption);

    // An exponent of 0 means a factor of 1, which needs no marker.
    if (v.XExponent != 0) {
        const float x10 = yAxisLeft ? SurfaceWidth - 34 : MarginX - 16;
        const float exponent = yAxisLeft ? SurfaceWidth - 16 : MarginX + 2;
        PrintAt(s, x10, v.YAxisPos - 16, QStringLiteral("x10"));
        s.FontName = QStringLiteral("Times new roman");
        s.FontSize = 7;
        PrintAt(s, exponent, v.YAxisPos - 20, ExponentText(v.XExponent));
        s.FontName = QStringLiteral("Ms sans serif");
    }
    if (v.YExponent != 0) {
        // With the horizontal axis in the top quarter, the marker goes to the bottom end of the
        // vertical axis instead of the top.
        const bool xAxisTop = ClippedSingle(0.25 * SurfaceHeight) >= v.YAxisPos;
        if (xAxisTop)
            PrintAt(s, v.XAxisPos - 33, PlotBottom - 1, QStringLiteral("x10"));
        else
            PrintAt(s, v.XAxisPos + 3, MarginY - 16, QStringLiteral("x10"));
        s.FontName = QStringLiteral("Times new roman");
        s.FontSize = 7;
        if (xAxisTop)
            PrintAt(s, v.XAxisPos - 15, PlotBottom - 5, ExponentText(v.YExponent));
        else
            PrintAt(s, v.XAxisPos + 21, MarginY - 20, ExponentText(v.YExponent));
        s.FontName = QStringLiteral("Ms sans serif");
    }
}

} // namespace

QString LabelText(double value, const QString& decimalSeparator) {
    return WithDecimalSeparator(NumberText(RoundTo15Digits(value)), decimalSeparator);
}

double RoundTo5(double value) {
    const double scaled = value * 1e5;
    // From 2^52 on a double holds no fraction: the value is already rounded.
    if (!(std::fabs(scaled) < 4503599627370496.0)) return value;
    // In the default rounding mode halves go to the even neighbour. For 0.123456 the scaled value
    // 12345.6 becomes 12346, giving 0.12346.
    return std::nearbyint(scaled) / 1e5;
}

void DrawAxisLines(const DrawingValues& v, Surface& s) {
    s.DrawWidth = 1;
    s.DrawStyle = 0;
    const float a = v.XAxisPos, b = v.YAxisPos;
    constexpr float W = SurfaceWidth, B = PlotBottom;
    s.Line(a + 1, 0, a + 1, B, AxisDark);
    s.Line(a, 0, a, B, AxisMiddle);
    s.Line(a - 1, 0, a - 1, B, AxisLight);
    s.Line(MarginX, b + 1, W, b + 1, AxisDark);
    s.Line(MarginX, b, W, b, AxisMiddle);
    s.Line(MarginX, b - 1, W, b - 1, AxisLight);
    // The arrowhead's slanted edges start 12 pixels back and 3 to each side, and meet at the tip
    // on the axis. The shorter lines after them fill the space between.
    s.Line(W - 12, b + 3, W, b, AxisDark);
    s.Line(W - 12, b - 3, W, b, AxisLight);
    s.Line(W - 10, b - 2, W - 10, b + 2, AxisMiddle);
    s.Line(W - 10, b + 1, W - 3, b + 1, AxisDark);
    s.Line(W - 10, b - 1, W - 3, b - 1, AxisLight);
    s.Line(a + 3, 12, a, 0, AxisDark);
    s.Line(a - 3, 12, a, 0, AxisLight);
    s.Line(a + 1, 10, a + 1, 3, AxisDark);
    s.Line(a - 1, 10, a - 1, 3, AxisLight);
    s.Line(a + 2, 10, a - 2, 10, AxisMiddle);
}

void DrawTicksAndLabels(const DrawingValues& v, Surface& s) {
    s.DrawStyle = 2;
    s.ForeColor = TickColour;
    if (v.XShifted == 1) PrintAt(s, v.XAxisPos + 1, v.YAxisPos + 1, QStringLiteral("0"));

    // One case holds for each axis, and limits are passed as magnitudes: a range of -3 to 7 runs
    // right to 7 and left to 3. Positive and negative sides are drawn before those of mixed axes,
    // so where they overlap the later ones lie on top.
    const AxisCase x = CaseOf(v.XMin, v.XMax), y = CaseOf(v.YMin, v.YMax);
    if (x == AxisCase::Positive) DrawXSide(v, s, v.XMax, 1);
    if (y == AxisCase::Positive) DrawYSide(v, s, v.YMax, 1);
    if (x == AxisCase::Negative) DrawXSide(v, s, std::fabs(v.XMin), -1);
    if (y == AxisCase::Negative) DrawYSide(v, s, std::fabs(v.YMin), -1);
    if (x == AxisCase::Mixed) {
        DrawXSide(v, s, v.XMax, 1);
        DrawXSide(v, s, std::fabs(v.XMin), -1);
    }
    if (y == AxisCase::Mixed) {
        DrawYSide(v, s, v.YMax, 1);
        DrawYSide(v, s, std::fabs(v.YMin), -1);
    }

    DrawCaptionAndMarkers(v, s);
    s.DrawStyle = 0;
}

} // namespace kurvix

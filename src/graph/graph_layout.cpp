/*
 * Turns the included slots' texts into a data range, pixel scales and tick steps, all held in
 * DrawingValues. FindIncludedCurves parses the points once, FindDataRange reduces them to a range,
 * ScaleAxes replaces that range with scales, origins and spans, and ChooseTickSteps normalises the
 * spans. Each step overwrites or relies on fields of the one before, so the order is fixed. Sums
 * and quotients are formed in double and mostly pass through ClippedSingle before they are stored
 * as floats.
 */
#include "graph_layout.h"

#include "numbers.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kurvix {

float ClippedSingle(double value) {
    // A NaN fails both comparisons below and would otherwise reach the cast.
    if (std::isnan(value)) return 0;
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

void LayoutAndReset(DrawingValues& values, Surface& surface) {
    values = DrawingValues{};
    surface.Resize(PictureWidth, PictureHeight);
    surface.CurrentX = 0;
    surface.CurrentY = 0;
    surface.ForeColor = Black;
    surface.FillColor = Black;
    surface.FillStyle = 1;
    surface.DrawWidth = 1;
    surface.DrawStyle = 0;
    surface.FontName = QStringLiteral("Ms sans serif");
    surface.FontSize = 8;
    surface.Cls();
}

void FindIncludedCurves(const CurveTable& table, DrawingValues& values) {
    for (int slot = 1; slot <= CurveCount; ++slot) {
        values.Included[slot] = IsIncluded(table, slot);
        values.PointX[slot].clear();
        values.PointY[slot].clear();
        if (!values.Included[slot]) continue;
        // The first row too where a count below 1 leaves none: FindDataRange
        // starts the range from it.
        const int rows = std::max(SlotPointRows(table, slot), 1);
        // One element more than the rows, so that row numbers index directly from 1.
        values.PointX[slot].resize(rows + 1);
        values.PointY[slot].resize(rows + 1);
        for (int i = 1; i <= rows; ++i) {
            values.PointX[slot][i] = ValReading(table(slot, ColX, i));
            values.PointY[slot][i] = ValReading(table(slot, ColY, i));
        }
    }
}

double PointValue(const CurveTable& table, const DrawingValues& values, int slot, int column,
                  int row) {
    const std::vector<double>& read = column == ColX ? values.PointX[slot] : values.PointY[slot];
    // A slot that is not included has an empty vector, so its rows are read from the table.
    return row < int(read.size()) ? read[row] : ValReading(table(slot, column, row));
}

void FindDataRange(const CurveTable& table, DrawingValues& v) {
    auto value = [&](int slot, int column, int row) {
        return ClippedSingle(PointValue(table, v, slot, column, row));
    };
    // The range starts from a real point, not from 0, which would stretch data of 5 .. 9 to 0 ..
    // 9. Each included slot overwrites the start, so the last one supplies it.
    for (int slot = 1; slot <= CurveCount; ++slot) {
        if (!v.Included[slot]) continue;
        v.XUnitsCaption = ShownText(table(slot, ColX, RowXUnits)); // placed by its length
        v.XMin = v.XMax = value(slot, ColX, 1);
        v.YMin = v.YMax = value(slot, ColY, 1);
    }
    for (int slot = 1; slot <= CurveCount; ++slot) {
        if (!v.Included[slot]) continue;
        const int rows = SlotPointRows(table, slot);
        for (int i = 1; i <= rows; ++i) {
            const float x = value(slot, ColX, i), y = value(slot, ColY, i);
            if (x < v.XMin) v.XMin = x;
            if (x > v.XMax) v.XMax = x;
            if (y < v.YMin) v.YMin = y;
            if (y > v.YMax) v.YMax = y;
        }
    }
    // ScaleAxis divides by the larger end of the range, which must not be 0.
    if (v.XMax == 0 && v.XMin == 0) v.XMax = 1;
    if (v.YMax == 0 && v.YMin == 0) v.YMax = 1;
}

AxisScaling ScaleAxis(float min, float max, const AxisLayout& layout, int autoZoom, int percent) {
    AxisScaling a;
    const double length = layout.PlotLength;
    // Data so near zero that no Single scale spans the plot (sub-normal values)
    // would stack every tick at the origin: it is drawn as all-zero data is.
    if (!(length / std::fmax(std::fabs(min), std::fabs(max)) <= FLT_MAX)) min = 0, max = 1;
    a.Min = min;
    a.Max = max;
    if (min < 0 && max > 0) {
        // Added in double because the sum can pass the Single range: -3e38 .. 3e38 has an extent
        // of 6e38. For -50 .. 150 on the Y axis the scale is 440 / 200 = 2.2 and the origin 476 -
        // 50 * 2.2 = 366.
        const double extent = std::fabs(double(min)) + max;
        a.Scale = ClippedSingle(length / extent);
        a.Origin =
            ClippedSingle(layout.NearEnd + layout.Direction * std::fabs(double(min)) * a.Scale);
        a.Span = ClippedSingle(extent);
        a.AxisPos = a.Origin;
        return a;
    }
    const bool positive = min >= 0;
    if (positive) {
        a.Scale = ClippedSingle(length / max);
        a.Origin = layout.NearEnd;
        a.Span = max;
    } else {
        a.Scale = ClippedSingle(std::fabs(length / min));
        a.Origin = layout.FarEnd;
        a.Span = ClippedSingle(std::fabs(double(min)));
    }
    // Taken before the zoom moves Origin, so the axis line stays at the plot's edge and the gap
    // opens beside it.
    a.AxisPos = a.Origin;

    // The spread as a share of the end farther from 0: 95 .. 100 gives 0.05. Data that touch 0
    // give 1.
    const float ratio =
        ClippedSingle(positive ? (double(max) - min) / max : (double(min) - max) / min);
    const float threshold = ClippedSingle(percent / 100.0);
    // Equal ends give a spread of 0 and an infinite quotient below, so constant data are not
    // zoomed.
    const float spread = ClippedSingle(double(max) - min);
    const double zoomedLength = length - ZoomGap;
    // A band too narrow for a Single scale is not zoomed.
    if (autoZoom != 1 || !(threshold > ratio) || !(zoomedLength / spread <= FLT_MAX)) return a;

    // For 95 .. 100 on the X axis at 10 percent, Shift is 95, the scale 650 / 5 = 130 and the
    // origin 45 + 50 = 95, so 100 lands on 95 + 650 = 745, the far end.
    if (positive) {
        a.Shift = min;
        a.Max = spread;
        a.Scale = ClippedSingle(zoomedLength / a.Max);
        a.Origin = layout.NearEnd + layout.Direction * ZoomGap;
        a.Span = a.Max;
    } else {
        a.Shift = max;
        a.Min = ClippedSingle(double(min) - max);
        a.Scale = ClippedSingle(std::fabs(zoomedLength / a.Min));
        a.Origin = layout.FarEnd - layout.Direction * ZoomGap;
        a.Span = ClippedSingle(std::fabs(double(a.Min)));
    }
    a.Shifted = 1;
    return a;
}

namespace {

void StoreAxis(const AxisScaling& a, float& min, float& max, float& scale, float& origin,
               float& axisPos, float& span, double& shift, int& shifted) {
    min = a.Min, max = a.Max, scale = a.Scale, origin = a.Origin;
    axisPos = a.AxisPos, span = a.Span, shift = a.Shift, shifted = a.Shifted;
}

} // namespace

void ScaleAxes(DrawingValues& v, const ZoomSettings& zoom) {
    // ScaleAxis takes the range by value and returns before StoreAxis writes, so the same fields
    // can be input and output.
    StoreAxis(ScaleAxis(v.XMin, v.XMax, XAxisLayout, zoom.AutoZoomX, zoom.AutoZoomPercent), v.XMin,
              v.XMax, v.XScale, v.XOrigin, v.XAxisPos, v.XSpan, v.XShift, v.XShifted);
    StoreAxis(ScaleAxis(v.YMin, v.YMax, YAxisLayout, zoom.AutoZoomY, zoom.AutoZoomPercent), v.YMin,
              v.YMax, v.YScale, v.YOrigin, v.YAxisPos, v.YSpan, v.YShift, v.YShifted);
}

TickStep NormaliseSpan(float& span) {
    TickStep step;
    // Zero, infinite or NaN spans would keep the loops below going for ever.
    if (!(span > 0) || !std::isfinite(span)) return step;
    // Without this exit the last loop would double a span of 8 to 16.
    if (span >= TickCountMin && span <= TickCountMax) return step;
    double d10 = 0, m10 = 0, d2 = 0, m2 = 0;
    // 700 becomes 70, then 35, 17.5 and 8.75, giving exponent 1 and factor 8: a step of 80.
    while (ClippedSingle(span / 10.0) >= TickCountMin) {
        span = ClippedSingle(span / 10.0);
        ++d10;
    }
    while (ClippedSingle(span * 10.0) <= TickCountMax) {
        span = ClippedSingle(span * 10.0);
        ++m10;
    }
    while (ClippedSingle(span / 2.0) >= TickCountMin) {
        span = ClippedSingle(span / 2.0);
        ++d2;
    }
    // This can undo a halving: 32 goes to 16 and 8, then back to 16, so the factor is 4 / 2 = 2.
    while (ClippedSingle(span * 2.0) <= TickCountMax) {
        span = ClippedSingle(span * 2.0);
        ++m2;
    }
    step.Exponent = d10 - m10;
    step.StepFactor = std::pow(2.0, d2) / std::pow(2.0, m2);
    return step;
}

// Call it once per ScaleAxes: a second call would find the spans already in range and reset the
// steps to 1.
void ChooseTickSteps(DrawingValues& v) {
    const TickStep x = NormaliseSpan(v.XSpan);
    v.XExponent = x.Exponent;
    v.XStepFactor = x.StepFactor;
    const TickStep y = NormaliseSpan(v.YSpan);
    v.YExponent = y.Exponent;
    v.YStepFactor = y.StepFactor;
}

float TickStepValue(double exponent, double factor) {
    // Exponent -2 with factor 0.25 gives 0.0025, the step for a span of 0.03.
    return ClippedSingle(std::pow(10.0, exponent) * factor);
}

} // namespace kurvix

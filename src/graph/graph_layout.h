#pragma once

#include "drawing_values.h"

namespace kurvix {

// A double stored as a Single: rounded to the nearest float, values beyond the
// Single range kept to the largest Single of their sign, and a NaN taken as 0.
// This is how the graph stores every Single, so that a text such as "1e39" or
// "1e999" draws at the edge of the range instead of producing an infinity.
float ClippedSingle(double value);

// Sizes the picture to PictureWidth x PictureHeight, resets the drawing values
// and the picture's properties (black, width 1, solid, transparent fill,
// "Ms sans serif" 8) and clears the picture.
void LayoutAndReset(DrawingValues& values, Surface& surface);

// Marks the slots that are not excluded and have points.
void FindIncludedCurves(const CurveTable& table, DrawingValues& values);

// The value of a point text of a slot: read once by FindIncludedCurves for the
// point rows of the included slots (and their first row, which a count below 1
// leaves out of the rows), read from the table for any other. A drawing asks
// only for values read so.
double PointValue(const CurveTable& table, const DrawingValues& values, int slot, int column,
                  int row);

// XMin .. XMax and YMin .. YMax over the points of the included slots, as
// Singles, and the X units caption of the last included slot. A range that is
// 0 .. 0 becomes 0 .. 1; with no slot included both ranges are 0 .. 1.
void FindDataRange(const CurveTable& table, DrawingValues& values);

// Where an axis lies on the picture: the length the data may fill, the pixel
// where positive data start (left edge, bottom edge), where negative-only data
// end (right edge, top edge), and the pixel direction of growing values.
struct AxisLayout {
    float PlotLength;
    float NearEnd;
    float FarEnd;
    float Direction; // +1 rightwards, -1 upwards
};
inline constexpr AxisLayout XAxisLayout{PlotWidth, MarginX, SurfaceWidth - MarginX, 1};
inline constexpr AxisLayout YAxisLayout{PlotHeight, SurfaceHeight - MarginY, MarginY, -1};

// The scale, origin, axis position, span and auto-zoom shift of one axis.
struct AxisScaling {
    float Min = 0, Max = 0;
    float Scale = 1;
    float Origin = 0;
    float AxisPos = 0;
    float Span = 0;
    double Shift = 0;
    int Shifted = 0;
};

// Scales one axis for the data range min .. max (Singles, min <= max, not both
// 0). Positive data start at the near end, negative-only data end at the far
// end, mixed data put the origin inside. Positive-only or negative-only data
// whose spread is below percent % of their extent are zoomed when autoZoom is 1:
// shifted by their near end, which then lies ZoomGap pixels from the axis. A
// scale beyond the Single range (spans below about 2e-36) is kept to the
// largest Single, so the data then fill less than the plot length.
AxisScaling ScaleAxis(float min, float max, const AxisLayout& layout, int autoZoom, int percent);

// ScaleAxis for both axes into the drawing values.
void ScaleAxes(DrawingValues& values, const ZoomSettings& zoom);

// The tick step of a span, 10^Exponent * StepFactor.
struct TickStep {
    double Exponent = 0;   // a whole number
    double StepFactor = 1; // a power of two
};

// Normalises a positive span in place into TickCountMin .. TickCountMax by
// dividing and multiplying by 10, then by 2, comparing each candidate rounded
// to Single, and returns the step that divides the original span into 8 to 16
// parts. A span that is not a positive finite number is left alone (step 1).
TickStep NormaliseSpan(float& span);

// NormaliseSpan for XSpan and YSpan into the exponents and factors.
void ChooseTickSteps(DrawingValues& values);

// The tick step in data units, 10^exponent * factor rounded to Single.
float TickStepValue(double exponent, double factor);

} // namespace kurvix

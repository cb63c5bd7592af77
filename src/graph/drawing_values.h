#pragma once

#include "curve_table.h"
#include "surface.h"
#include "work_points.h"

#include <QString>
#include <array>
#include <vector>

namespace kurvix {

// Fixed layout of the graph, in pixels.
inline constexpr float PlotWidth = 700;  // width of the area the data may fill
inline constexpr float PlotHeight = 440; // height of that area
inline constexpr int MarginX = 45;       // left and right of the plot area
inline constexpr int MarginY = 36;       // above and below the plot area
inline constexpr int SurfaceWidth = 2 * MarginX + int(PlotWidth);   // 790
inline constexpr int SurfaceHeight = 2 * MarginY + int(PlotHeight); // 512
inline constexpr int PictureWidth = SurfaceWidth + 4;               // 794
inline constexpr int PictureHeight = SurfaceHeight + 4;             // 516
inline constexpr float TickCountMin = 8;                            // a normalised span lies in
inline constexpr float TickCountMax = 16;                           // TickCountMin .. TickCountMax
inline constexpr int ZoomGap = 50; // pixels between an axis and a zoomed band

// Colours of the graph, red + 256 green + 65536 blue.
constexpr Colour Rgb(int red, int green, int blue) {
    return red + 256 * green + 65536 * blue;
}
inline constexpr Colour AxisDark = Rgb(70, 70, 70);
inline constexpr Colour AxisMiddle = Rgb(140, 140, 140);
inline constexpr Colour AxisLight = Rgb(200, 200, 200);
inline constexpr Colour TickColour = Rgb(100, 100, 180);
inline constexpr Colour GridColour = Rgb(150, 150, 150);
inline constexpr Colour Black = 0;

// The editor's auto-zoom switches and threshold that a drawing reads.
struct ZoomSettings {
    int AutoZoomX = 1;       // 1: the horizontal axis may zoom
    int AutoZoomY = 1;       // 1: the vertical axis may zoom
    int AutoZoomPercent = 0; // zoom when the data's spread is below this share of its extent
};

// Every value a drawing computes, filled stage by stage and read by the later
// stages. Single values are floats, Double values doubles.
struct DrawingValues {
    // Slots 1 .. CurveCount that take part (index 0 unused).
    std::array<bool, CurveCount + 1> Included{};
    // The values of the X and F(X) texts of each included slot's point rows,
    // and at least of its first row (index 0 unused), read once for the whole drawing.
    std::array<std::vector<double>, CurveCount + 1> PointX, PointY;

    float XMin = 0, XMax = 0, YMin = 0, YMax = 0;   // data range, changed by auto-zoom
    float XScale = 1, YScale = 1;                   // pixels per data unit, positive
    float XOrigin = 0, YOrigin = 0;                 // pixel column / row of shifted 0
    float XAxisPos = 0, YAxisPos = 0;               // column of the Y axis, row of the X axis
    double XShift = 0, YShift = 0;                  // subtracted from the data for drawing
    int XShifted = 0, YShifted = 0;                 // 1 when auto-zoom applies to the axis
    float XSpan = 0, YSpan = 0;                     // span covered, normalised by ChooseTickSteps
    double XExponent = 0, YExponent = 0;            // decimal exponent of the tick step
    double XStepFactor = 1, YStepFactor = 1;        // power-of-two factor of the tick step
    QString XUnitsCaption;                          // X units of the last included curve, as shown
    int LegendCount = 0;                            // curves drawn so far
    QString DecimalSeparator = QStringLiteral("."); // of the tick labels

    PixelMapping Mapping() const { return {XScale, YScale, XOrigin, YOrigin}; }
};

} // namespace kurvix

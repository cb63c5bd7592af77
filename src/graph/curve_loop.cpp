/*
 * Draws the included curves one after another over the finished axes, with their markers and
 * legend entries. For each one the table's points are copied, sorted by X and fitted, and the line
 * is drawn from those points and fits together. The running legend count picks the legend cell, so
 * slots left out leave no gap. Pen, fill and font live on the shared surface, and each stage sets
 * what it needs; the loop puts the pen back after every slot.
 */
#include "curve_loop.h"

#include "curve_line.h"
#include "curve_points.h"
#include "numbers.h"
#include "point_pixels.h"
#include "segment_fitting.h"

namespace kurvix {
namespace {

constexpr Colour MarkerOutline = Rgb(100, 100, 100);
constexpr float MarkerRadius = 2;
constexpr int LegendColumns = 5;
constexpr int LegendCellWidth = 158;

void DrawMarkers(const WorkPoints& points, const PixelMapping& mapping, Colour colour,
                 Surface& surface) {
    // Work points are numbered from 1. The fill is put back after each circle, so later drawing
    // does not inherit the curve's colour.
    for (int i = 1; i <= points.Count(); ++i) {
        surface.FillStyle = 0;
        surface.FillColor = colour;
        surface.Circle(PixelColumn(mapping, points.X[i]), PixelRow(mapping, points.Y[i]),
                       MarkerRadius, MarkerOutline);
        surface.FillStyle = 1;
        surface.FillColor = Black;
    }
}

void DrawLegendEntry(const CurveTable& table, int slot, const CurveLineSettings& line, int entry,
                     Surface& surface) {
    // Entries are numbered from 1 and fill a row before the next begins: entry 7 gives column 1
    // and row 1, both counted from 0, so its text starts at 25 + 158 = 183.
    const int column = (entry - 1) % LegendColumns;
    const int row = (entry - 1) / LegendColumns;

    surface.FontName = QStringLiteral("courier new");
    surface.FontSize = 9;
    // The sample has the curve's width, except broken lines of a dash style,
    // which are one pixel wide.
    SetLinePen(surface, line);
    surface.CurrentX = float(25 + LegendCellWidth * column);
    surface.CurrentY = float(SurfaceHeight - 26 + 11 * row);
    surface.Print(LegendText(table, slot));

    // The sample line, left of the text.
    const float sampleY = float(SurfaceHeight - 18 + 11 * row);
    const float sampleLeft = float(LegendCellWidth * column);
    // SetLinePen has left the curve's style on the surface, and it is read back from there.
    if (surface.DrawStyle == 1) {
        // The dash is drawn by hand: two solid pieces.
        surface.DrawStyle = 0;
        // The pieces cover 0 to 8 and 16 to 24, the same span as an unbroken sample.
        surface.Line(sampleLeft, sampleY, sampleLeft + 8, sampleY, line.LineColour);
        surface.Line(sampleLeft + 16, sampleY, sampleLeft + 24, sampleY, line.LineColour);
    } else {
        surface.Line(sampleLeft, sampleY, sampleLeft + 24, sampleY, line.LineColour);
    }
}

} // namespace

// The joined text is cut once more, as two parts that each fit may be too long together. The comma
// depends on the trimmed units, though the units are added with their blanks.
QString LegendText(const CurveTable& table, int slot) {
    const QString& units = table(slot, ColX, RowYUnits);
    const QString separator = units.trimmed().isEmpty() ? QString() : QStringLiteral(",");
    // Only the start of a long name or units can show: they are cut first.
    return ShownText(ShownText(table(slot, ColX, RowName)) + separator + ShownText(units));
}

void DrawCurves(const CurveTable& table, DrawingValues& values, Surface& surface) {
    const PixelMapping mapping = values.Mapping();
    for (int slot = 1; slot <= CurveCount; ++slot) {
        if (values.Included[slot]) {
            const CurveLineSettings line = ReadCurveLineSettings(table, slot);
            WorkPoints points = FillWorkPoints(table, slot, values);
            // Must come before the fitting: the fits belong to the points in this order, and
            // DrawCurveLine takes both.
            SortPointsByX(points);
            const FitTable fits = FitSegments(points, mapping);
            DrawCurveLine(surface, line, points, fits, mapping);
            // Drawn after the line so that the markers lie on top of it.
            if (ValReading(table(slot, ColX, RowNoMarkers)) == 0)
                DrawMarkers(points, mapping, line.LineColour, surface);
            // Raised before the entry is drawn, as DrawLegendEntry counts from 1. If only slots 2
            // and 5 are included and the count starts at 0, they get cells 1 and 2.
            values.LegendCount += 1;
            DrawLegendEntry(table, slot, line, values.LegendCount, surface);
            surface.FontName = QStringLiteral("Ms sans serif");
        }
        // Runs for slots left out too, so the pen is plain after the last slot whichever curves
        // were drawn.
        surface.DrawWidth = 1;
        surface.DrawStyle = 0;
    }
}

} // namespace kurvix

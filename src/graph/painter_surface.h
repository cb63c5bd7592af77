#pragma once

#include "surface.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <utility>
#include <vector>

namespace kurvix {

// A colour red + 256 green + 65536 blue as Qt's colour; bits above the blue
// byte are ignored.
QColor QtColour(Colour colour);

// The dash pattern of a line style at width 1, in pixels on and off: 18-6
// (1, dash), 3-3 (2, dot), 9-6-3-6 (3, dash-dot), 9-3-3-3-3-3 (4); empty for
// solid and unknown styles.
QList<qreal> DashPattern(int style);

// The installed face that stands in for one of the picture's font names:
// "Ms sans serif" -> Liberation Sans, "courier new" -> Liberation Mono,
// "Times new roman" -> Liberation Serif, whatever the case; other names are kept.
QString FontFamilyFor(const QString& name);

// The font a Print uses: the substituted face at the surface's size in points,
// drawn without antialiasing. A size that is not positive gives 8 points.
QFont SurfaceFont(const QString& name, double pointSize);

// The drawing operations of a surface done with one QPainter on a paint
// device, so that a raster image and a vector output draw the same way.
//
// Coordinates are pixel centres, rounded to the nearest whole pixel (halves to
// even). A line of width 1 covers its first pixel and leaves out its last, in
// the direction it is drawn; a zero-length line of width 1 draws nothing. Lines
// of width 2 and 3 have round ends and are always solid: on an image they cover
// the pixels whose centres lie within half the width of the line, written
// straight into the image as are small circles (markers), since those two
// shapes are most of a graph's drawing. The dash styles at
// width 1 are 18 on 6 off (1), 3 on 3 off (2), 9-6-3-6 (3) and 9-3-3-3-3-3 (4),
// restarting at each line. A width outside 1 .. 3 is kept to that range; an
// unknown style draws solid. Coordinates that are not numbers draw nothing;
// lines far outside the device are clipped before rounding.
class PainterSurface : public Surface {
public:
    ~PainterSurface() override;

protected:
    // The device to paint on, or nullptr while there is none.
    virtual QPaintDevice* PaintDevice() = 0;
    // Ends the painting in progress; the next operation begins a new one. A
    // derived class that owns its device calls it in its destructor, before the
    // device goes.
    void EndPainting();

    // Paints the whole device in one colour: the clearing of a device that
    // cannot be filled directly, such as a vector output.
    void FillDevice(const QColor& colour);

    // True when thin lines that continue one another may be drawn as one path:
    // a vector output then holds one element per run of a curve, not one per
    // segment. The joins are bevelled, which adds no pixel centre to the
    // segments' own, so the picture rasterises as the separate lines do.
    virtual bool JoinsThinLines() const { return false; }

    void DrawLine(float x1, float y1, float x2, float y2, Colour colour) override;
    void DrawPoint(float x, float y, Colour colour) override;
    void DrawCircle(float x, float y, float radius, Colour outline) override;
    void DrawText(float x, float y, const QString& text) override;

private:
    // The painter begun on the device, or nullptr when there is no device.
    QPainter* ActivePainter();
    QPen LinePen(Colour colour) const;
    // The two kinds of line, between whole pixels already clipped.
    void DrawWideLine(QPoint from, QPoint to, int width, Colour colour);
    void DrawThinLine(QPoint from, QPoint to, Colour colour);
    // Wide lines that continue one another with the same pen are stroked as one
    // polyline: with round caps and joins it covers the same pixels as the lines
    // one by one, at a fraction of the cost.
    void FlushWideLines();
    // Thin lines gathered into one path, on a surface that joins them.
    void GatherThinLine(QPointF from, QPointF to, Colour colour);
    void FlushThinLines();
    // Both of the above: before anything else is drawn.
    void FlushLines();
    // The device as an image whose pixels may be written directly, with the
    // painter ended; nullptr for other devices.
    QImage* DirectImage();
    // A marker-sized circle on an image is stamped from a cached copy: drawing
    // is the same at every whole-pixel position.
    bool StampCircle(QPoint centre, double radius, Colour outline);

    QPainter Painter;
    QSize DeviceSize; // the device's, once asked in a painting
    struct TextFont {
        QString Name;
        double Size;
        QFont Font;
        int Ascent; // on the device
    };
    std::vector<TextFont> TextFonts; // those of this painting's texts
    std::vector<QPoint> WideLine;
    QPen WideLinePen;
    Colour WideLineColour = 0;
    QPen ThinPen;                               // of the last thin line drawn alone
    std::pair<Colour, int> ThinPenMade{-1, -1}; // its colour and style
    // That line, while nothing else has been drawn after it.
    bool LastThinLineDrawn = false;
    QPoint LastThinFrom, LastThinTo;
    QPainterPath ThinLine;
    QPointF ThinLineStart, ThinLineEnd; // of the last segment gathered
    QPen ThinLinePen;
    Colour ThinLineColour = 0;
    int ThinLineStyle = 0;
    // The circle drawn last, while nothing has been drawn after it.
    bool LastCircleDrawn = false;
    QPoint LastCircleCentre;
    double LastCircleRadius = 0;
    struct CircleStamp {
        QRgb Outline, Fill;
        int Width, FillStyle, Radius;
        struct Pixel {
            int X, Y;
            QRgb Colour;
        };
        std::vector<Pixel> Pixels; // offsets from the centre
    };
    CircleStamp MakeCircleStamp(double radius, Colour outline) const;
    std::vector<CircleStamp> CircleStamps;
    std::size_t LastStamp = 0;
};

} // namespace kurvix

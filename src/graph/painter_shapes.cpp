#include "painter_surface.h"
#include "pixel_geometry.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

// The points, circles and texts of a painter surface.
namespace kurvix {

// A stamp is the circle drawn once around a whole pixel, kept as its pixels.
PainterSurface::CircleStamp PainterSurface::MakeCircleStamp(double radius,
                                                            Colour outlineColour) const {
    const int r = int(radius), width = std::clamp(DrawWidth, 1, 3);
    const int half = r + width + 1; // the drawing's centre pixel
    QPen pen = LinePen(outlineColour);
    pen.setCapStyle(Qt::SquareCap);
    QImage image(2 * half + 1, 2 * half + 1, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter stampPainter(&image);
    stampPainter.setPen(pen);
    stampPainter.setBrush(FillStyle == 0 ? QBrush(QtColour(FillColor)) : QBrush(Qt::NoBrush));
    stampPainter.drawEllipse(QPointF(half, half), radius, radius);
    stampPainter.end();
    CircleStamp made{OpaqueRgb(outlineColour), OpaqueRgb(FillColor), width, FillStyle, r, {}};
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                made.Pixels.push_back({x - half, y - half, image.pixel(x, y)});
    return made;
}

bool PainterSurface::StampCircle(QPoint centre, double radius, Colour outlineColour) {
    constexpr int LargestStamp = 8;
    if (radius != std::floor(radius) || radius > LargestStamp) return false;
    QImage* image = DirectImage();
    if (!image) return false;
    const QRgb outline = OpaqueRgb(outlineColour), fill = OpaqueRgb(FillColor);
    const int r = int(radius), width = std::clamp(DrawWidth, 1, 3);
    auto matches = [&](const CircleStamp& s) {
        return s.Outline == outline && s.Width == width && s.FillStyle == FillStyle &&
               s.Radius == r && (FillStyle != 0 || s.Fill == fill);
    };
    // Markers come in runs of one kind: the last stamp used is tried first.
    auto stamp = LastStamp < CircleStamps.size() && matches(CircleStamps[LastStamp])
                     ? CircleStamps.begin() + LastStamp
                     : std::find_if(CircleStamps.begin(), CircleStamps.end(), matches);
    if (stamp == CircleStamps.end()) {
        CircleStamps.push_back(MakeCircleStamp(radius, outlineColour));
        stamp = CircleStamps.end() - 1;
    }
    LastStamp = std::size_t(stamp - CircleStamps.begin());
    const int width_ = image->width(), height = image->height();
    uchar* bits = image->bits();
    const qsizetype stride = image->bytesPerLine();
    for (const CircleStamp::Pixel& pixel : stamp->Pixels) {
        const int x = centre.x() + pixel.X, y = centre.y() + pixel.Y;
        if (x >= 0 && x < width_ && y >= 0 && y < height)
            reinterpret_cast<QRgb*>(bits + y * stride)[x] = pixel.Colour;
    }
    return true;
}

void PainterSurface::DrawPoint(float x, float y, Colour colour) {
    FlushLines();
    LastCircleDrawn = false;
    QPainter* painter = ActivePainter();
    if (!painter || !IsNear(x) || !IsNear(y)) return;
    const int w = std::clamp(DrawWidth, 1, 3);
    painter->fillRect(QRect(Pixel(x) - w / 2, Pixel(y) - w / 2, w, w), QtColour(colour));
}

void PainterSurface::DrawCircle(float x, float y, float radius, Colour outline) {
    FlushLines();
    if (!IsNear(x) || !IsNear(y) || !(std::fabs(radius) <= FarAway)) return;
    if (StampCircle(QPoint(Pixel(x), Pixel(y)), std::fabs(radius), outline)) return;
    QPainter* painter = ActivePainter();
    if (!painter) return;
    QPen pen = LinePen(outline);
    pen.setCapStyle(Qt::SquareCap);
    const QBrush brush = FillStyle == 0 ? QBrush(QtColour(FillColor)) : QBrush(Qt::NoBrush);
    const QPoint centre(Pixel(x), Pixel(y));
    const double r = std::fabs(radius);
    // Points closer than a pixel give the same marker again: it adds nothing.
    if (LastCircleDrawn && centre == LastCircleCentre && r == LastCircleRadius &&
        painter->pen() == pen && painter->brush() == brush)
        return;
    // The pen and brush stay set, so that a vector output keeps one group of
    // properties for a run of markers.
    if (painter->pen() != pen) painter->setPen(pen);
    if (painter->brush() != brush) painter->setBrush(brush);
    painter->drawEllipse(QPointF(centre), r, r);
    LastCircleDrawn = true;
    LastCircleCentre = centre;
    LastCircleRadius = r;
}

void PainterSurface::DrawText(float x, float y, const QString& text) {
    FlushLines();
    LastCircleDrawn = false;
    QPainter* painter = ActivePainter();
    if (!painter || text.isEmpty() || !IsNear(x) || !IsNear(y)) return;
    // The graph takes turns between a few fonts: each is made, and measured on
    // this device, once a painting.
    auto font = std::find_if(TextFonts.begin(), TextFonts.end(), [&](const TextFont& f) {
        return f.Name == FontName && f.Size == FontSize;
    });
    if (font == TextFonts.end()) {
        TextFonts.push_back({FontName, FontSize, SurfaceFont(FontName, FontSize), 0});
        font = TextFonts.end() - 1;
        painter->setFont(font->Font);
        font->Ascent = painter->fontMetrics().ascent();
    } else {
        painter->setFont(font->Font);
    }
    painter->setPen(QtColour(ForeColor));
    // The text hangs from its top-left corner: the baseline lies one ascent lower.
    painter->drawText(QPoint(Pixel(x), Pixel(y) + font->Ascent), text);
}

} // namespace kurvix

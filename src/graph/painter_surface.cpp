#include "painter_surface.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kurvix {
namespace {

// Lines are clipped to the device enlarged by this margin before they are
// rounded, so that any Single coordinate becomes a safe whole pixel.
constexpr double ClipMargin = 64;
// Points, circles and texts further out than this are not drawn.
constexpr double FarAway = 1e6;

int Pixel(double value) {
    return int(std::nearbyint(value));
}

bool IsNear(double value) {
    return std::fabs(value) <= FarAway;
}

// Keeps the part of the segment inside [left, right] x [top, bottom] by moving
// each end that lies outside onto the border it crosses (Cohen-Sutherland), so
// that the moved coordinate is the border itself. Returns false when nothing is
// left or a coordinate is not finite.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, double left, double top,
                 double right, double bottom) {
    for (double c : {x1, y1, x2, y2})
        if (!std::isfinite(c)) return false;
    auto code = [&](double x, double y) {
        return (x < left ? 1 : 0) | (x > right ? 2 : 0) | (y < top ? 4 : 0) | (y > bottom ? 8 : 0);
    };
    for (int pass = 0; pass < 8; ++pass) {
        const int c1 = code(x1, y1), c2 = code(x2, y2);
        if ((c1 | c2) == 0) return true;
        if (c1 & c2) return false;
        const bool first = c1 != 0;
        const int c = first ? c1 : c2;
        double x, y;
        if (c & 1)
            x = left, y = y1 + (y2 - y1) * (left - x1) / (x2 - x1);
        else if (c & 2)
            x = right, y = y1 + (y2 - y1) * (right - x1) / (x2 - x1);
        else if (c & 4)
            y = top, x = x1 + (x2 - x1) * (top - y1) / (y2 - y1);
        else
            y = bottom, x = x1 + (x2 - x1) * (bottom - y1) / (y2 - y1);
        if (first)
            x1 = x, y1 = y;
        else
            x2 = x, y2 = y;
    }
    return code(x1, y1) == 0 && code(x2, y2) == 0;
}

// A colour red + 256 green + 65536 blue as an opaque 32-bit pixel.
QRgb OpaqueRgb(Colour colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// Fills the pixels a round-capped, round-joined line of a width through the
// points covers: those whose centre lies within half the width of a segment.
// This is the coverage of Qt's aliased stroke for width 2, pixel for pixel; for
// width 3 ties at the boundary go up and left as Qt's mostly do.
void FillWideLine(QImage& image, const std::vector<QPoint>& points, int width, QRgb colour) {
    // Exact integer arithmetic on coordinates scaled by 512: pixel centres lie at
    // half pixels, and the width-3 bias is 1/256 of a pixel.
    constexpr std::int64_t Scale = 512;
    const std::int64_t bias = width == 2 ? 0 : -2;
    const std::int64_t radius = width * Scale / 2, limit = radius * radius;
    // Pixels whose centre can lie within the radius of an end at a whole
    // coordinate c run from c - reach - 1 to c + reach.
    const int reach = width / 2 - (width == 2 ? 1 : 0);
    const QRgb ink = colour | 0xFF000000u;
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int imageWidth = image.width(), imageHeight = image.height();
    for (std::size_t k = 1; k < points.size(); ++k) {
        const int ax = points[k - 1].x(), ay = points[k - 1].y();
        const int bx = points[k].x(), by = points[k].y();
        const std::int64_t dx = std::int64_t(bx - ax) * Scale, dy = std::int64_t(by - ay) * Scale;
        const std::int64_t length2 = dx * dx + dy * dy;
        const int left = std::max(0, std::min(ax, bx) - reach - 1);
        const int right = std::min(imageWidth - 1, std::max(ax, bx) + reach);
        const int top = std::max(0, std::min(ay, by) - reach - 1);
        const int bottom = std::min(imageHeight - 1, std::max(ay, by) + reach);
        for (int y = top; y <= bottom; ++y) {
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
            const std::int64_t py = std::int64_t(y - ay) * Scale + Scale / 2 + bias;
            for (int x = left; x <= right; ++x) {
                const std::int64_t px = std::int64_t(x - ax) * Scale + Scale / 2 + bias;
                const std::int64_t along = px * dx + py * dy;
                bool inside;
                if (along <= 0 || length2 == 0) {
                    inside = px * px + py * py <= limit;
                } else if (along >= length2) {
                    const std::int64_t qx = px - dx, qy = py - dy;
                    inside = qx * qx + qy * qy <= limit;
                } else {
                    // Distance to the line: cross^2 / length^2, compared without division.
                    const __int128 cross = __int128(px) * dy - __int128(py) * dx;
                    inside = cross * cross <= __int128(limit) * length2;
                }
                if (inside) line[x] = ink;
            }
        }
    }
}

} // namespace

QList<qreal> DashPattern(int style) {
    switch (style) {
    case 1:
        return {18, 6};
    case 2:
        return {3, 3};
    case 3:
        return {9, 6, 3, 6};
    case 4:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

QColor QtColour(Colour colour) {
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QString FontFamilyFor(const QString& name) {
    const QString key = name.trimmed().toLower();
    if (key == QLatin1String("ms sans serif")) return QStringLiteral("Liberation Sans");
    if (key == QLatin1String("courier new")) return QStringLiteral("Liberation Mono");
    if (key == QLatin1String("times new roman")) return QStringLiteral("Liberation Serif");
    return name;
}

QFont SurfaceFont(const QString& name, double pointSize) {
    QFont font(FontFamilyFor(name));
    font.setPointSizeF(pointSize > 0 && std::isfinite(pointSize) ? pointSize : 8);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

PainterSurface::~PainterSurface() {
    EndPainting();
}

void PainterSurface::EndPainting() {
    FlushLines();
    LastCircleDrawn = false;
    if (Painter.isActive()) Painter.end();
}

void PainterSurface::FillDevice(const QColor& colour) {
    FlushLines();
    LastCircleDrawn = false;
    if (QPainter* painter = ActivePainter()) {
        const QPaintDevice* device = painter->device();
        painter->fillRect(QRect(0, 0, device->width(), device->height()), colour);
    }
}

QPainter* PainterSurface::ActivePainter() {
    if (Painter.isActive()) return &Painter;
    QPaintDevice* device = PaintDevice();
    if (!device || !Painter.begin(device)) return nullptr;
    Painter.setRenderHint(QPainter::Antialiasing, false);
    return &Painter;
}

QPen PainterSurface::LinePen(Colour colour) const {
    const int width = std::clamp(DrawWidth, 1, 3);
    QPen pen(QtColour(colour), width);
    pen.setJoinStyle(Qt::RoundJoin);
    if (width == 1) {
        pen.setCapStyle(Qt::FlatCap);
        const QList<qreal> pattern = DashPattern(DrawStyle);
        if (!pattern.isEmpty()) pen.setDashPattern(pattern);
    } else {
        pen.setCapStyle(Qt::RoundCap);
    }
    return pen;
}

void PainterSurface::DrawLine(float x1, float y1, float x2, float y2, Colour colour) {
    LastCircleDrawn = false;
    const QPaintDevice* device = PaintDevice();
    if (!device) return;
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!ClipSegment(ax, ay, bx, by, -ClipMargin, -ClipMargin, device->width() + ClipMargin,
                     device->height() + ClipMargin))
        return;
    const QPoint from(Pixel(ax), Pixel(ay)), to(Pixel(bx), Pixel(by));
    const int width = std::clamp(DrawWidth, 1, 3);
    if (width > 1) {
        FlushThinLines();
        if (from == to) {
            // A round-capped line of width 2 through the point covers the same
            // square already.
            if (width == 2 && !WideLine.empty() && WideLine.back() == from &&
                colour == WideLineColour && WideLinePen.width() == 2)
                return;
            FlushWideLines();
            if (QPainter* painter = ActivePainter())
                painter->fillRect(QRect(from.x() - width / 2, from.y() - width / 2, width, width),
                                  QtColour(colour));
            return;
        }
        const bool samePen = colour == WideLineColour && width == WideLinePen.width();
        // A broken line draws its inner segments twice: the repeat adds nothing.
        if (samePen && WideLine.size() >= 2 && WideLine[WideLine.size() - 2] == from &&
            WideLine.back() == to)
            return;
        // The pen of the line being gathered is made only when it changes.
        if (WideLine.empty() || WideLine.back() != from || colour != WideLineColour ||
            width != WideLinePen.width()) {
            FlushWideLines();
            WideLine.push_back(from);
            WideLinePen = LinePen(colour);
            WideLineColour = colour;
        }
        WideLine.push_back(to);
        return;
    }
    FlushWideLines();
    if (from == to) return;
    // Qt's flat-capped thin line covers the pixels whose centres lie on the
    // segment between its ends, taken as pixel corners. Starting half a pixel
    // before the first centre along the major axis and ending half a pixel before
    // the last gives the first pixel and leaves out the last in either direction,
    // with the dash pattern starting at the first pixel.
    const QPointF step = std::abs(to.x() - from.x()) >= std::abs(to.y() - from.y())
                             ? QPointF(to.x() > from.x() ? 0.5 : -0.5, 0)
                             : QPointF(0, to.y() > from.y() ? 0.5 : -0.5);
    const QPointF centre(0.5, 0.5);
    if (JoinsThinLines())
        return GatherThinLine(QPointF(from) + centre - step, QPointF(to) + centre - step, colour);
    QPainter* painter = ActivePainter();
    if (!painter) return;
    painter->setPen(LinePen(colour));
    painter->drawLine(QPointF(from) + centre - step, QPointF(to) + centre - step);
}

// A run goes on where the next line starts at the end of the last: both are
// shifted by the same half pixel there, so the path passes through the same
// points as the lines. Elsewhere a new subpath starts. A dash pattern restarts
// at each line, as at each subpath: dashed lines are subpaths of their own.
void PainterSurface::GatherThinLine(QPointF from, QPointF to, Colour colour) {
    const bool samePen =
        !ThinLine.isEmpty() && colour == ThinLineColour && DrawStyle == ThinLineStyle;
    if (samePen && from == ThinLineStart && to == ThinLineEnd) return; // a repeat
    if (!samePen) {
        FlushThinLines();
        ThinLinePen = LinePen(colour);
        ThinLinePen.setJoinStyle(Qt::BevelJoin);
        ThinLineColour = colour;
        ThinLineStyle = DrawStyle;
    }
    const int n = ThinLine.elementCount();
    if (n == 0 || from != ThinLineEnd || DrawStyle != 0) {
        ThinLine.moveTo(from);
    } else if (const QPointF corner = ThinLine.elementAt(std::max(n - 2, 0)), last = to - from,
               before = from - corner;
               n >= 2 && ThinLine.elementAt(n - 1).isLineTo() &&
               before.x() * last.y() == before.y() * last.x() &&
               QPointF::dotProduct(before, last) > 0) {
        // Straight on: the longer line covers what the two did.
        ThinLine.setElementPositionAt(n - 1, to.x(), to.y());
        ThinLineStart = from;
        ThinLineEnd = to;
        return;
    }
    ThinLine.lineTo(to);
    ThinLineStart = from;
    ThinLineEnd = to;
}

void PainterSurface::FlushThinLines() {
    if (ThinLine.isEmpty()) return;
    if (QPainter* painter = ActivePainter()) {
        painter->setPen(ThinLinePen);
        painter->setBrush(Qt::NoBrush);
        painter->drawPath(ThinLine);
    }
    ThinLine.clear();
}

void PainterSurface::FlushLines() {
    FlushWideLines();
    FlushThinLines();
}

// The image itself when the device is one whose pixels can be written
// directly, one to a pixel of the drawing: the painter is ended first, so
// nothing it holds is lost.
QImage* PainterSurface::DirectImage() {
    QPaintDevice* device = PaintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->devicePixelRatio() != 1) return nullptr;
    const QImage::Format format = image->format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied)
        return nullptr;
    if (Painter.isActive()) Painter.end();
    return image;
}

void PainterSurface::FlushWideLines() {
    if (WideLine.empty()) return;
    if (QImage* image = DirectImage())
        FillWideLine(*image, WideLine, WideLinePen.width(), WideLinePen.color().rgb());
    else if (QPainter* painter = ActivePainter()) {
        painter->setPen(WideLinePen);
        painter->drawPolyline(WideLine.data(), int(WideLine.size()));
    }
    WideLine.clear();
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
    // A stamp is the circle drawn once around a whole pixel, kept as its pixels.
    if (stamp == CircleStamps.end()) {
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
        CircleStamp made{outline, fill, width, FillStyle, r, {}};
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) == 255)
                    made.Pixels.push_back({x - half, y - half, image.pixel(x, y)});
        CircleStamps.push_back(std::move(made));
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
    painter->setFont(SurfaceFont(FontName, FontSize));
    painter->setPen(QtColour(ForeColor));
    // The text hangs from its top-left corner: the baseline lies one ascent lower.
    const int ascent = painter->fontMetrics().ascent();
    painter->drawText(QPoint(Pixel(x), Pixel(y) + ascent), text);
}

} // namespace kurvix

#include "painter_surface.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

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

} // namespace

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
    if (Painter.isActive()) Painter.end();
}

void PainterSurface::FillDevice(const QColor& colour) {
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
    QPainter* painter = ActivePainter();
    if (!painter) return;
    const QPaintDevice* device = painter->device();
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!ClipSegment(ax, ay, bx, by, -ClipMargin, -ClipMargin, device->width() + ClipMargin,
                     device->height() + ClipMargin))
        return;
    const QPoint from(Pixel(ax), Pixel(ay)), to(Pixel(bx), Pixel(by));
    const QPen pen = LinePen(colour);
    if (pen.width() > 1) {
        if (from == to) {
            const int w = pen.width();
            painter->fillRect(QRect(from.x() - w / 2, from.y() - w / 2, w, w), pen.color());
            return;
        }
        painter->setPen(pen);
        painter->drawLine(from, to);
        return;
    }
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
    painter->setPen(pen);
    painter->drawLine(QPointF(from) + centre - step, QPointF(to) + centre - step);
}

void PainterSurface::DrawPoint(float x, float y, Colour colour) {
    QPainter* painter = ActivePainter();
    if (!painter || !IsNear(x) || !IsNear(y)) return;
    const int w = std::clamp(DrawWidth, 1, 3);
    painter->fillRect(QRect(Pixel(x) - w / 2, Pixel(y) - w / 2, w, w), QtColour(colour));
}

void PainterSurface::DrawCircle(float x, float y, float radius, Colour outline) {
    QPainter* painter = ActivePainter();
    if (!painter || !IsNear(x) || !IsNear(y) || !(std::fabs(radius) <= FarAway)) return;
    QPen pen = LinePen(outline);
    pen.setCapStyle(Qt::SquareCap);
    painter->setPen(pen);
    if (FillStyle == 0)
        painter->setBrush(QtColour(FillColor));
    else
        painter->setBrush(Qt::NoBrush);
    const double r = std::fabs(radius);
    painter->drawEllipse(QPointF(Pixel(x), Pixel(y)), r, r);
    painter->setBrush(Qt::NoBrush);
}

void PainterSurface::DrawText(float x, float y, const QString& text) {
    QPainter* painter = ActivePainter();
    if (!painter || text.isEmpty() || !IsNear(x) || !IsNear(y)) return;
    painter->setFont(SurfaceFont(FontName, FontSize));
    painter->setPen(QtColour(ForeColor));
    // The text hangs from its top-left corner: the baseline lies one ascent lower.
    const int ascent = painter->fontMetrics().ascent();
    painter->drawText(QPoint(Pixel(x), Pixel(y) + ascent), text);
}

} // namespace kurvix

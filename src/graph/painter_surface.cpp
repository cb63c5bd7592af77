#include "painter_surface.h"

#include "pixel_geometry.h"

#include <algorithm>
#include <cmath>

namespace kurvix {
namespace {

// Lines are clipped to the device enlarged by this margin before they are
// rounded, so that any Single coordinate becomes a safe whole pixel.
constexpr double ClipMargin = 64;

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
    DeviceSize = QSize(); // the device may change before the next painting
    TextFonts.clear();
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
    // Asking a PDF writer its size costs more than the line.
    if (!DeviceSize.isValid()) DeviceSize = QSize(device->width(), device->height());
    double ax = x1, ay = y1, bx = x2, by = y2;
    if (!ClipSegment(ax, ay, bx, by,
                     {-ClipMargin, -ClipMargin, DeviceSize.width() + ClipMargin,
                      DeviceSize.height() + ClipMargin}))
        return;
    const QPoint from(Pixel(ax), Pixel(ay)), to(Pixel(bx), Pixel(by));
    const int width = std::clamp(DrawWidth, 1, 3);
    if (width > 1)
        DrawWideLine(from, to, width, colour);
    else
        DrawThinLine(from, to, colour);
}

void PainterSurface::DrawWideLine(QPoint from, QPoint to, int width, Colour colour) {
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
    if (WideLine.empty() || WideLine.back() != from || !samePen) {
        FlushWideLines();
        WideLine.push_back(from);
        WideLinePen = LinePen(colour);
        WideLineColour = colour;
    }
    WideLine.push_back(to);
}

void PainterSurface::DrawThinLine(QPoint from, QPoint to, Colour colour) {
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
    // The pen is made again only when it changes: making one per line costs
    // more than the line, and every thread drawing at once shares Qt's empty brush.
    if (ThinPenMade != std::pair(colour, DrawStyle)) {
        ThinPen = LinePen(colour);
        ThinPenMade = {colour, DrawStyle};
        LastThinLineDrawn = false;
    }
    // A broken line draws its inner segments twice, one call after the other:
    // the same opaque pixels again, so the repeat is left out.
    if (LastThinLineDrawn && from == LastThinFrom && to == LastThinTo) return;
    // One line to a call: Qt's stroker draws a set of lines each depending on
    // the one before it.
    painter->setPen(ThinPen);
    painter->drawLine(QPointF(from) + centre - step, QPointF(to) + centre - step);
    LastThinLineDrawn = true;
    LastThinFrom = from;
    LastThinTo = to;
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
    LastThinLineDrawn = false; // something else is drawn next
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

} // namespace kurvix

/*
 * Paints from the stored line width, style and colour on each paint event, so a new colour shows
 * through the repaint that SetColour schedules.
 */
#include "sample_box.h"

#include "painter_surface.h"

#include <QMouseEvent>
#include <QPainter>

namespace kurvix {

SampleBox::SampleBox(int lineWidth, int style, QWidget* parent)
    : QWidget(parent), LineWidth(lineWidth), Style(style) {}

void SampleBox::SetColour(const QColor& colour) {
    if (colour == Colour) return;
    Colour = colour;
    update();
}

void SampleBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(128, 128, 128));
    // A one-pixel outline reaches one pixel past the rectangle's width and height; without the
    // shrink its right and bottom edges would be clipped.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    QPen pen(Colour, LineWidth, Qt::SolidLine, Qt::FlatCap);
    // An empty pattern leaves the pen solid.
    if (const QList<qreal> pattern = DashPattern(Style); !pattern.isEmpty())
        pen.setDashPattern(pattern);
    painter.setPen(pen);
    const int y = height() / 2;
    painter.drawLine(4, y, width() - 4, y);
}

void SampleBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && Clicked) Clicked();
}

} // namespace kurvix

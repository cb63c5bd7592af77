#pragma once

#include <QWidget>

#include <functional>

namespace kurvix {

// A white box with a single border and a sample line across it, in the curve's
// colour, width and dash style. A click on the box is reported.
class SampleBox : public QWidget {
public:
    SampleBox(int lineWidth, Qt::PenStyle style, QWidget* parent);

    void SetColour(const QColor& colour);
    std::function<void()> Clicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    int LineWidth;
    Qt::PenStyle Style;
    QColor Colour;
};

} // namespace kurvix

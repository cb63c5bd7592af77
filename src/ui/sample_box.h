#pragma once

#include <QWidget>
#include <functional>

namespace kurvix {

// A white box with a single border and a sample line across it, in the curve's
// colour, width and dash style. A click on the box is reported.
class SampleBox : public QWidget {
public:
    // style: the drawing's line style, 0 solid .. 3 dash-dot.
    SampleBox(int lineWidth, int style, QWidget* parent);

    void SetColour(const QColor& colour);
    std::function<void()> Clicked;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    int LineWidth;
    int Style;
    QColor Colour;
};

} // namespace kurvix

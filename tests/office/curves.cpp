/*
 * Fills curve tables and paints a picture with values simple enough to work out by hand. Y moves
 * up with the slot, so curves in different slots can be told apart.
 */
#include "curves.h"

#include "numbers.h"

#include <QPainter>

namespace kurvix::testing {

void StoreCurve(CurveTable& table, int slot, int n) {
    for (int j = 1; j <= n; ++j) {
        table(slot, ColX, j) = NumberText(j);
        // Dividing by 2.0 keeps the halves: slot 4 with j = 3 gives 5.5.
        table(slot, ColY, j) = NumberText(j / 2.0 + slot);
    }
    table(slot, ColX, RowPointCount) = NumberText(n);
    table(slot, ColX, RowName) = QString("Curve %1").arg(slot);
    table(slot, ColX, RowXUnits) = "s";
    table(slot, ColX, RowYUnits) = "m";
    table(slot, ColX, RowExcluded) = " 0";
}

QImage PatternPicture() {
    QImage image(794, 516, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int x = 0; x < image.width(); x += 40)
        painter.drawLine(x, 0, x, image.height());
    painter.fillRect(100, 100, 200, 150, Qt::red);
    return image;
}

} // namespace kurvix::testing

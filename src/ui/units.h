#pragma once

#include <QColor>
#include <QRect>
#include <QtGlobal>

namespace kurvix {

// Window layouts are given in form units of 1/1440 inch: 15 to a pixel at 96
// pixels per inch.
inline int Px(int formUnits) {
    return qRound(formUnits / 15.0);
}
inline QRect PxRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

// A Qt colour as red + 256 green + 65536 blue (QtColour of the drawing goes the other way).
inline int ColourNumber(const QColor& c) {
    return c.red() + 256 * c.green() + 65536 * c.blue();
}

} // namespace kurvix

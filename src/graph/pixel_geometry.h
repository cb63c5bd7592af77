#pragma once

#include "surface.h"

#include <QImage>
#include <QPoint>
#include <cmath>
#include <vector>

namespace kurvix {

// Points, circles and texts further out than this are not drawn.
inline constexpr double FarAway = 1e6;

// A coordinate as a whole pixel: the nearest, halves to even.
inline int Pixel(double value) {
    return int(std::nearbyint(value));
}

inline bool IsNear(double value) {
    return std::fabs(value) <= FarAway;
}

// A colour red + 256 green + 65536 blue as an opaque 32-bit pixel.
inline QRgb OpaqueRgb(Colour colour) {
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

// The rectangle [Left, Right] x [Top, Bottom] a line is clipped to.
struct ClipBox {
    double Left, Top, Right, Bottom;
};

// Keeps the part of the segment inside the box by moving each end that lies
// outside onto the border it crosses (Cohen-Sutherland), so that the moved
// coordinate is the border itself. Returns false when nothing is left or a
// coordinate is not finite.
bool ClipSegment(double& x1, double& y1, double& x2, double& y2, const ClipBox& box);

// Fills the pixels a round-capped, round-joined line of a width through the
// points covers: those whose centre lies within half the width of a segment.
// This is the coverage of Qt's aliased stroke for width 2, pixel for pixel; for
// width 3 ties at the boundary go up and left as Qt's mostly do.
void FillWideLine(QImage& image, const std::vector<QPoint>& points, int width, QRgb colour);

} // namespace kurvix

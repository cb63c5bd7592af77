#pragma once

#include "work_points.h"

#include <vector>

namespace kurvix {

// Farthest a pixel coordinate may lie from the picture's corner, in pixels. Far
// outside any picture, yet small enough that a Single still resolves one pixel.
inline constexpr double CoordinateLimit = 1e7;

// The pixel column XScale x + XOrigin and row YOrigin - YScale y of a data value,
// computed in double and rounded to Single. A mapping that cannot place the value
// still gives a finite pixel: a NaN product (an infinite scale times 0) counts as
// no offset from the origin, and the result is kept within +-CoordinateLimit, NaN
// taken as 0.
float PixelColumn(const PixelMapping& mapping, float x);
float PixelRow(const PixelMapping& mapping, float y);

// The pixels of points 1 .. n of a curve; index 0 is unused.
struct PointPixels {
    std::vector<float> X;
    std::vector<float> Y;

    int Count() const { return int(X.size()) - 1; }
};

PointPixels PixelsOf(const WorkPoints& points, const PixelMapping& mapping);

} // namespace kurvix

/*
 * Turns the data values of a curve's points into finite pixel positions, both axes passing through
 * FinitePixel.
 */
#include "point_pixels.h"

#include <algorithm>
#include <cmath>

namespace kurvix {
namespace {

float FinitePixel(double origin, double offset) {
    if (std::isnan(offset)) offset = 0;
    double pixel = origin + offset;
    // An infinite origin plus the opposite infinite offset is NaN, which std::clamp would pass
    // through unchanged, so it is replaced first.
    if (std::isnan(pixel)) pixel = 0;
    return float(std::clamp(pixel, -CoordinateLimit, CoordinateLimit));
}

} // namespace

float PixelColumn(const PixelMapping& mapping, float x) {
    return FinitePixel(mapping.XOrigin, double(mapping.XScale) * x);
}

float PixelRow(const PixelMapping& mapping, float y) {
    return FinitePixel(mapping.YOrigin, -(double(mapping.YScale) * y));
}

PointPixels PixelsOf(const WorkPoints& points, const PixelMapping& mapping) {
    // Index 0 holds no point: sizes 6 and 5 give 4 points, and empty vectors give 0 instead of -1.
    const int count = std::max(int(std::min(points.X.size(), points.Y.size())) - 1, 0);
    PointPixels pixels{std::vector<float>(count + 1, 0.f), std::vector<float>(count + 1, 0.f)};
    for (int point = 1; point <= count; ++point) {
        pixels.X[point] = PixelColumn(mapping, points.X[point]);
        pixels.Y[point] = PixelRow(mapping, points.Y[point]);
    }
    return pixels;
}

} // namespace kurvix

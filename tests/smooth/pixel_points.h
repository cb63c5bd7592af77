#pragma once

#include "work_points.h"

#include <utility>
#include <vector>

namespace kurvix::testing {

// The identity mapping of data to pixels: column = x, row = -y.
inline const PixelMapping PixelIdentity{1, 1, 0, 0};

// Working points whose pixels under PixelIdentity are exactly the pixels given.
inline WorkPoints PointsAtPixels(const std::vector<std::pair<float, float>>& pixels) {
    WorkPoints points;
    points.Resize(int(pixels.size()));
    for (std::size_t k = 0; k < pixels.size(); ++k) {
        points.X[k + 1] = pixels[k].first;
        points.Y[k + 1] = -pixels[k].second;
    }
    return points;
}

} // namespace kurvix::testing

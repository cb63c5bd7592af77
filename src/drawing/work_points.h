#pragma once

#include <vector>

namespace kurvix {

// The working copy of the curve being drawn: X and F(X) of points 1 .. n as
// Singles, shifted by the auto-zoom and sorted by X. Index 0 is unused.
struct WorkPoints {
    std::vector<float> X = {0};
    std::vector<float> Y = {0};

    int Count() const { return int(X.size()) - 1; }
    void Resize(int count) {
        X.assign(count + 1, 0);
        Y.assign(count + 1, 0);
    }
};

// The mapping from data values to pixels: column = XOrigin + XScale x,
// row = YOrigin - YScale y.
struct PixelMapping {
    float XScale = 1;
    float YScale = 1;
    float XOrigin = 0;
    float YOrigin = 0;
};

} // namespace kurvix

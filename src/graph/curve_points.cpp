#include "curve_points.h"

#include "graph_layout.h"
#include "numbers.h"

#include <algorithm>
#include <numeric>

namespace kurvix {

WorkPoints FillWorkPoints(const CurveTable& table, int slot, const DrawingValues& values) {
    WorkPoints points;
    const int n = SlotPointRows(table, slot);
    points.Resize(n);
    for (int i = 1; i <= n; ++i) {
        points.X[i] = ClippedSingle(PointValue(table, values, slot, ColX, i) - values.XShift);
        points.Y[i] = ClippedSingle(PointValue(table, values, slot, ColY, i) - values.YShift);
    }
    return points;
}

void SortPointsByX(WorkPoints& points) {
    // A stable sort gives the order of taking the first smallest X each time and
    // moving the points before it up, in n log n instead of n squared.
    const int n = points.Count();
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 1);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return points.X[a] < points.X[b]; });
    WorkPoints sorted;
    sorted.Resize(n);
    for (int i = 0; i < n; ++i) {
        sorted.X[i + 1] = points.X[order[i]];
        sorted.Y[i + 1] = points.Y[order[i]];
    }
    points = std::move(sorted);
}

} // namespace kurvix

// Properties of the drawn smooth line on awkward data: one connected path,
// column by column, through every point's pixel, with finite coordinates only.

#include "curve_line.h"
#include "pixel_points.h"
#include "point_pixels.h"
#include "recording_surface.h"
#include "segment_fitting.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace kurvix {
namespace {

using testing::OperationKind;
using testing::PixelIdentity;
using testing::PointsAtPixels;
using testing::RecordedOperation;

// A mapping like the graph's: data 0 .. 1000 across, -500 .. 500 up.
const PixelMapping GraphLike{0.7f, 0.44f, 45, 256};

// One input for the parameterized tests. Name becomes part of the test's name, so it must be
// unique and made of letters and digits; Monotone admits the set to the overshoot test.
struct DataSet {
    std::string Name;
    WorkPoints Points;
    PixelMapping Mapping;
    bool Monotone = false; // the points' rows rise or fall with their columns
};

// GoogleTest finds this function by its argument type. Without it a failing test would print the
// raw bytes of the set.
void PrintTo(const DataSet& d, std::ostream* out) {
    *out << d.Name;
}

// Points count from 1, both in the arrays and in the argument given to the function. The calls
// come in rising order, so a generator with random state yields the same set again.
WorkPoints Generated(int n, const std::function<std::pair<float, float>(int)>& point) {
    WorkPoints points;
    points.Resize(n);
    for (int k = 1; k <= n; ++k)
        std::tie(points.X[k], points.Y[k]) = point(k);
    return points;
}

std::vector<DataSet> AwkwardDataSets() {
    // The fixed seed repeats the same data on each run. The sets below share this one generator,
    // so adding or moving a random set changes the ones after it.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    std::vector<DataSet> sets;
    {
        WorkPoints p = Generated(1000, [&](int) {
            return std::pair{1000 * unit(random), 1000 * unit(random) - 500};
        });
        std::vector<std::pair<float, float>> sorted;
        for (int k = 1; k <= 1000; ++k)
            sorted.push_back({p.X[k], p.Y[k]});
        // Points have to run from left to right. Comparing the columns alone, with a stable sort,
        // leaves points of equal column in the order they were generated.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](auto& a, auto& b) { return a.first < b.first; });
        for (int k = 1; k <= 1000; ++k)
            std::tie(p.X[k], p.Y[k]) = sorted[k - 1];
        sets.push_back({"Random1000", p, GraphLike});
    }
    sets.push_back({"ZigZag",
                    Generated(60,
                              [](int k) {
                                  return std::pair{17.f * k, k % 2 ? 400.f : -400.f};
                              }),
                    GraphLike});
    sets.push_back({"StepsAndPlateaus",
                    Generated(40,
                              [](int k) {
                                  // The integer division makes the steps: k = 4 to 7 all give the
                                  // height 100, and k = 8 jumps to 200.
                                  return std::pair{25.f * k, 100.f * (k / 4)};
                              }),
                    GraphLike});
    // Groups of four columns 0, 0, 0, 5: all three equal, a first pair, a last pair.
    sets.push_back({"TiesInX",
                    Generated(48,
                              [](int k) {
                                  // The second part gives k = 1 to 8 the columns 0, 0, 0, 5, 20,
                                  // 20, 20, 25. The heights differ within a group, for example
                                  // -80, 240 and -320 for the first three, so equal columns mean
                                  // real vertical jumps.
                                  return std::pair{20.f * ((k - 1) / 4) +
                                                       ((k - 1) % 4 == 3 ? 5.f : 0.f),
                                                   float((k * 37) % 11) * 80 - 400};
                              }),
                    GraphLike});
    sets.push_back({"OnePixelSpacing",
                    Generated(300,
                              [&](int k) {
                                  // Under the identity mapping the neighbours are exactly one
                                  // pixel column apart, the set after this one just over it.
                                  return std::pair{100.f + k, 400 * unit(random)};
                              }),
                    PixelIdentity});
    sets.push_back(
        {"SlightlyOverOnePixel",
         Generated(200,
                   [&](int k) {
                       return std::pair{100 + 1.0001f * k, k % 3 ? -300 * unit(random) : -300.f};
                   }),
         PixelIdentity});
    // The first triple's power is anchored at 201 with its exponent reset to 150,
    // which overflows on the segment from 86 to 101.
    sets.push_back({"ResetPowerOverflowsOnNeighbour",
                    PointsAtPixels({{86, 0}, {101, 99.99995f}, {201, 100}, {260, 100.5f}}),
                    PixelIdentity, true});
    // The first triple's power is reset with a 1-pixel anchor distance, and its
    // neighbour segment is wide.
    sets.push_back({"OnePixelResetWithWideNeighbour",
                    PointsAtPixels({{100, 0}, {101, 1e-44f}, {103, 1e6f}, {140, 2e6f}}),
                    PixelIdentity, true});
    sets.push_back({"HugeValues",
                    Generated(50,
                              [](int k) {
                                  // The values lie close to the largest float, and the difference
                                  // of two neighbours, 6e38, is beyond it. Plain float arithmetic
                                  // would yield infinity here.
                                  return std::pair{float(k), k % 2 ? 3e38f : -3e38f};
                              }),
                    {10, 1, 45, 256}});
    sets.push_back({"AllAtOneColumn",
                    Generated(1000,
                              [&](int) {
                                  // With no width at all, the whole path has to be made of
                                  // vertical steps.
                                  return std::pair{400.f, 1000 * unit(random) - 500};
                              }),
                    GraphLike});
    sets.push_back({"DenseRising1000",
                    Generated(1000,
                              [](int k) {
                                  // Neighbours are 0.9 * 0.7 = 0.63 pixels apart, so many points
                                  // share a column's width while the heights keep rising.
                                  return std::pair{0.9f * k, std::sqrt(float(k)) * 14 - 200};
                              }),
                    GraphLike, true});
    sets.push_back({"Saturating",
                    Generated(30,
                              [](int k) {
                                  // The rise shrinks with every point towards 450, so steep
                                  // segments at the start meet nearly flat ones at the end.
                                  return std::pair{30.f * k, 900 * (1 - std::exp(-0.4f * k)) - 450};
                              }),
                    GraphLike, true});
    return sets;
}

// Draws the smooth line of one data set before each test, so the tests read the recorded calls
// directly. Pixels holds the same points after the same mapping, counted from 1, for exact
// comparison.
class AwkwardData : public ::testing::TestWithParam<DataSet> {
protected:
    testing::RecordingSurface Surface;
    CurveTable Table;
    PointPixels Pixels;

    void SetUp() override {
        Table(1, ColX, RowThickness) = QStringLiteral("2");
        const DataSet& d = GetParam();
        Pixels = PixelsOf(d.Points, d.Mapping);
        DrawCurveLine(Surface, ReadCurveLineSettings(Table, 1), d.Points,
                      FitSegments(d.Points, d.Mapping), d.Mapping);
    }
};

TEST_P(AwkwardData, SmoothLineIsOneFinitePathColumnByColumn) {
    const auto& calls = Surface.Operations;
    ASSERT_FALSE(calls.empty());
    // The starting height is left out here, because it comes from a fit and matches the point only
    // within a tolerance.
    EXPECT_EQ(calls.front().X1, Pixels.X[1]);
    EXPECT_EQ(calls.back().X2, Pixels.X.back());
    EXPECT_EQ(calls.back().Y2, Pixels.Y.back());
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const RecordedOperation& c = calls[k];
        ASSERT_TRUE(std::isfinite(c.X1) && std::isfinite(c.Y1) && std::isfinite(c.X2) &&
                    std::isfinite(c.Y2))
            << "call " << k;
        // Steps do not run backwards. They may exceed one column because a segment under two
        // columns wide is a single line, and because the closing line can be longer: from 100.25
        // to 103 it runs from 101.25 to 103.
        ASSERT_TRUE(c.X2 - c.X1 >= 0 && c.X2 - c.X1 <= 2)
            << "call " << k << " from " << c.X1 << " to " << c.X2;
        if (k == 0) continue;
        ASSERT_EQ(c.What, OperationKind::Line) << "call " << k;
        // Compared exactly, so not even a rounding difference may open a gap between two calls.
        ASSERT_TRUE(c.X1 == calls[k - 1].X2 && c.Y1 == calls[k - 1].Y2)
            << "call " << k << " is not joined";
    }
}

TEST_P(AwkwardData, SmoothLinePassesThroughEveryPoint) {
    const auto& calls = Surface.Operations;
    ASSERT_FALSE(calls.empty());
    // The path starts at the first fit's height on the first point's column.
    EXPECT_NEAR(calls.front().Y1, Pixels.Y[1], 1e-3 * std::max(1.f, std::fabs(Pixels.Y[1])));
    std::size_t next = 0;
    for (int k = 2; k <= Pixels.Count(); ++k) {
        // The search moves forward only, so the points must be met in their order. It stays on the
        // matching call, which lets two points on the same pixel share it.
        while (next < calls.size() &&
               !(calls[next].X2 == Pixels.X[k] && calls[next].Y2 == Pixels.Y[k]))
            ++next;
        ASSERT_LT(next, calls.size())
            << "point " << k << " (" << Pixels.X[k] << ", " << Pixels.Y[k] << ") missed";
    }
}

// Where the points rise or fall, no drawn height leaves the range of the two
// points of its segment: the line never overshoots.
class MonotoneData : public AwkwardData {};

TEST_P(MonotoneData, NeverOvershoots) {
    std::size_t segment = 1;
    for (const RecordedOperation& c : Surface.Operations) {
        // Moves on once a call ends beyond the segment's right point. X has an unused slot 0, so
        // with 4 points its size is 5 and segment stops at 3, the last one that has a right
        // neighbour.
        while (segment + 1 < Pixels.X.size() - 1 && c.X2 > Pixels.X[segment + 1])
            ++segment;
        const float low = std::min(Pixels.Y[segment], Pixels.Y[segment + 1]);
        const float high = std::max(Pixels.Y[segment], Pixels.Y[segment + 1]);
        ASSERT_TRUE(c.Y2 >= low && c.Y2 <= high)
            << "at column " << c.X2 << ": " << c.Y2 << " outside " << low << " .. " << high;
    }
}

TEST_P(AwkwardData, BrokenLineHasFiniteCoordinates) {
    Table(1, ColX, RowPolyline) = QStringLiteral("1");
    // SetUp has already recorded the smooth line, and those calls must not be counted as the
    // broken line's. Joined ends are not demanded here, because a broken line draws its inner
    // segments twice.
    Surface.Operations.clear();
    const DataSet& d = GetParam();
    DrawCurveLine(Surface, ReadCurveLineSettings(Table, 1), d.Points,
                  FitSegments(d.Points, d.Mapping), d.Mapping);
    for (const RecordedOperation& c : Surface.Operations)
        ASSERT_TRUE(std::isfinite(c.X1) && std::isfinite(c.Y1) && std::isfinite(c.X2) &&
                    std::isfinite(c.Y2));
}

std::vector<DataSet> MonotoneDataSets() {
    std::vector<DataSet> sets = AwkwardDataSets();
    // AwkwardData's tests need no filter; this one keeps the overshoot test to sets whose rows run
    // in one direction, where the range of two neighbours is a fair limit.
    std::erase_if(sets, [](const DataSet& d) { return !d.Monotone; });
    return sets;
}

const auto SetName = [](const auto& info) { return info.param.Name; };
INSTANTIATE_TEST_SUITE_P(Sets, AwkwardData, ::testing::ValuesIn(AwkwardDataSets()), SetName);
INSTANTIATE_TEST_SUITE_P(Sets, MonotoneData, ::testing::ValuesIn(MonotoneDataSets()), SetName);

// Points mapped far outside the picture (a scale of 10^6 pixels per unit) draw
// only the few samples that can show, still as one finite, connected path.
TEST(FarOffPixels, CostOnlyTheSamplesThatCanShow) {
    std::mt19937 random(3);
    std::uniform_real_distribution<float> unit(-10, 10);
    std::vector<std::pair<float, float>> pixels;
    for (int k = 0; k < 1000; ++k)
        pixels.push_back({unit(random), unit(random)});
    std::sort(pixels.begin(), pixels.end());
    const WorkPoints points = PointsAtPixels(pixels);
    // The columns spread over about 20 million pixels while the rows stay within 200 of row 256,
    // so nearly all of the path lies left or right of the picture.
    const PixelMapping mapping{1e6f, 20, 400, 256};
    testing::RecordingSurface surface;
    // An empty table gives a smooth line, the mode in which samples are taken.
    CurveTable table;
    DrawCurveLine(surface, ReadCurveLineSettings(table, 1), points, FitSegments(points, mapping),
                  mapping);

    const auto& calls = surface.Operations;
    // Allows four calls per point plus two for each of the surface's 794 columns and a margin of
    // 20, or 5628 in all. Sampling every column would take some 20 million.
    EXPECT_LE(calls.size(), 4u * 1000 + 2 * (794 + 20));
    for (std::size_t k = 0; k < calls.size(); ++k) {
        const RecordedOperation& c = calls[k];
        ASSERT_TRUE(std::isfinite(c.X1) && std::isfinite(c.Y1) && std::isfinite(c.X2) &&
                    std::isfinite(c.Y2));
        if (k == 0) continue;
        ASSERT_TRUE(c.X1 == calls[k - 1].X2 && c.Y1 == calls[k - 1].Y2) << "call " << k;
    }
}

TEST(PointPixels, MappingsThatCannotPlaceAValueGiveFinitePixels) {
    // Infinity times 0 is not a number, yet the value 0 must land on the offset 45. Results too
    // large for a float stop at the coordinate limit with their sign kept, and an offset that is
    // not a number gives 0.
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(PixelColumn({2, 1, 45, 0}, 10), 65);
    EXPECT_EQ(PixelRow({1, 2, 0, 476}, 10), 456);
    EXPECT_EQ(PixelColumn({inf, 1, 45, 0}, 0), 45);
    EXPECT_EQ(PixelColumn({inf, 1, 45, 0}, -1), -CoordinateLimit);
    EXPECT_EQ(PixelRow({1, 3e38f, 0, 476}, 3e38f), -CoordinateLimit);
    EXPECT_EQ(PixelColumn({1, 1, std::nanf(""), 0}, 5), 0);
}

} // namespace
} // namespace kurvix

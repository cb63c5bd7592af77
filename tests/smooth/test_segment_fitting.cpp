// The local fits of a curve's segments: pixel triples whose coefficients are
// derived by hand from the fits' definitions (the parabola through the triple,
// the power curve anchored at an end, the flat cubics at the middle point).

#include "pixel_points.h"
#include "segment_fitting.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace kurvix {
namespace {

using testing::PixelIdentity;
using testing::PointsAtPixels;

const double Ln1e300 = std::log(1e300);

struct TripleCase {
    std::string Name;
    std::vector<std::pair<float, float>> Pixels; // three points
    Fit Right;                                   // right fit of row 1
    Fit Left;                                    // left fit of row 2
};

void PrintTo(const TripleCase& c, std::ostream* out) {
    *out << c.Name;
}

void ExpectCoefficient(double actual, double expected, const char* name) {
    if (expected == 0)
        EXPECT_NEAR(actual, 0, 1e-12) << name;
    else
        EXPECT_NEAR(actual / expected, 1, 1e-9) << name << " = " << actual << ", not " << expected;
}

void ExpectFit(const Fit& actual, const Fit& expected) {
    EXPECT_EQ(actual.Kind, expected.Kind);
    ExpectCoefficient(actual.A, expected.A, "A");
    ExpectCoefficient(actual.B, expected.B, "B");
    ExpectCoefficient(actual.C, expected.C, "C");
    ExpectCoefficient(actual.D, expected.D, "D");
}

class WorkedTriple : public ::testing::TestWithParam<TripleCase> {};

TEST_P(WorkedTriple, GivesTheFitsOfBothSegments) {
    const TripleCase& c = GetParam();
    const FitTable fits = FitSegments(PointsAtPixels(c.Pixels), PixelIdentity);
    ASSERT_EQ(fits.RowCount(), 3);
    {
        SCOPED_TRACE("right fit of row 1");
        ExpectFit(fits.RightFit(1), c.Right);
    }
    {
        SCOPED_TRACE("left fit of row 2");
        ExpectFit(fits.LeftFit(2), c.Left);
    }
}

Fit Same(const Fit& f) {
    return f;
}

// Expected values: the worked examples as stated with the rules, the power
// exponents and scales written as their closed forms; tie 2 and the 1-pixel
// resets derived by hand from the same formulas.
const std::vector<TripleCase> WorkedTriples = [] {
    const double dLast = std::log(11.0) / std::log(2.0);  // 3.45943...
    const double dFirst = std::log(11.0) / std::log(1.5); // 5.91394...
    const double dTie20 = Ln1e300 / std::log(20.0);       // 230.5865...
    const Fit powerLast{-10 / std::pow(10.0, dLast), 20, 110, dLast, PowerLast};
    const Fit powerFirst{10 / std::pow(20.0, dFirst), 0, 0, dFirst, PowerFirst};
    const Fit tie1{-50e-300, 100, 300, dTie20, PowerFirst};
    const Fit tie2{-150e-300, 120, 300, dTie20, PowerLast};
    return std::vector<TripleCase>{
        {"RisingParabola",
         {{0, 0}, {1, 1}, {2, 4}},
         {1, 0, 0, 0, Parabola},
         {1, 0, 0, 0, Parabola}},
        {"PeakAtMiddlePointKeepsParabola",
         {{0, 0}, {10, 100}, {20, 0}},
         {-1, 20, 0, 0, Parabola},
         {-1, 20, 0, 0, Parabola}},
        {"TurnInSecondIntervalGivesPowerLast",
         {{0, 0}, {10, 100}, {20, 110}},
         powerLast,
         Same(powerLast)},
        {"TurnInFirstIntervalGivesPowerFirst",
         {{0, 0}, {20, 10}, {30, 110}},
         powerFirst,
         Same(powerFirst)},
        {"PeakGivesFlatCubics",
         {{0, 0}, {10, 100}, {30, 0}},
         {0.1, 10, 100, 0, FlatCubic},
         {-0.0125, 10, 100, 0, FlatCubic}},
        {"ExponentAbove100IsResetTo300",
         {{0, 0}, {10, 1}, {10.5f, 200}},
         {1e-300, 0, 0, 300, PowerFirst},
         {1e-300, 0, 0, 300, PowerFirst}},
        {"Tie1FallingGivesResetPowerFirst", {{100, 300}, {120, 250}, {120, 100}}, tie1, Same(tie1)},
        {"Tie2RisingGivesResetPowerLast", {{100, 100}, {100, 150}, {120, 300}}, tie2, Same(tie2)},
        {"Tie2PeakGivesSteepFlatCubic",
         {{100, 100}, {100, 150}, {120, 120}},
         {-50e290, 100, 150, 0, FlatCubic},
         {-30.0 / 8000, 100, 150, 0, FlatCubic}},
        {"Tie3GivesFlatLineAtY3",
         {{5, 5}, {5, 9}, {5, 7}},
         {0, 0, 7, 0, Parabola},
         {0, 0, 7, 0, Parabola}},
        {"EqualNeighboursGiveFlatCubics",
         {{100, 300}, {120, 300}, {150, 250}},
         {0, 120, 300, 0, FlatCubic},
         {-50.0 / 27000, 120, 300, 0, FlatCubic}},
        // A 1-pixel neighbour distance leaves the reset without an exponent
        // (ln 1 = 0): the power becomes the straight line through the anchor and
        // the middle point.
        {"OnePixelTie1ResetGivesLine",
         {{100, 300}, {101, 250}, {101, 100}},
         {-50, 100, 300, 1, PowerFirst},
         {-50, 100, 300, 1, PowerFirst}},
        {"OnePixelTie2ResetGivesLine",
         {{100, 100}, {100, 150}, {101, 300}},
         {-150, 101, 300, 1, PowerLast},
         {-150, 101, 300, 1, PowerLast}},
    };
}();

INSTANTIATE_TEST_SUITE_P(Cases, WorkedTriple, ::testing::ValuesIn(WorkedTriples),
                         [](const auto& info) { return info.param.Name; });

TEST(FitSegments, FewerThanThreePointsLeaveTheTableZero) {
    for (int n = 0; n <= 2; ++n) {
        std::vector<std::pair<float, float>> pixels;
        for (int k = 0; k < n; ++k)
            pixels.push_back({10.f * k, 5.f * k * k});
        const FitTable fits = FitSegments(PointsAtPixels(pixels), PixelIdentity);
        ASSERT_EQ(fits.RowCount(), n);
        for (int row = 1; row <= n; ++row)
            for (int column = 1; column <= FitTable::ColumnCount; ++column)
                EXPECT_EQ(fits(row, column), 0) << n << " points, " << row << ", " << column;
    }
}

// Each pass depends on its own triple only: a tie does not leak into the next
// triple, and right fits land in rows 1 .. n-2, left fits in rows 2 .. n-1.
TEST(FitSegments, EveryRowHoldsTheFitsOfItsOwnTriples) {
    const std::vector<std::pair<float, float>> pixels = {
        {100, 300}, {120, 250}, {120, 100}, {140, 120}, {141, 400},
        {160, 410}, {160, 410}, {160, 200}, {200, 250}, {230, 240}};
    const int n = int(pixels.size());
    const FitTable fits = FitSegments(PointsAtPixels(pixels), PixelIdentity);
    ASSERT_EQ(fits.RowCount(), n);
    for (int i = 1; i <= n - 2; ++i) {
        SCOPED_TRACE("triple " + std::to_string(i));
        const FitTable alone =
            FitSegments(PointsAtPixels({pixels[i - 1], pixels[i], pixels[i + 1]}), PixelIdentity);
        for (int column = 1; column <= 5; ++column) {
            EXPECT_EQ(fits(i, column), alone(1, column)) << "column " << column;
            EXPECT_EQ(fits(i + 1, column + 5), alone(2, column + 5)) << "column " << column + 5;
        }
    }
    for (int column = 1; column <= FitTable::ColumnCount; ++column) {
        EXPECT_EQ(fits(n, column), 0);
        if (column <= 5) {
            EXPECT_EQ(fits(n - 1, column), 0);
        } else {
            EXPECT_EQ(fits(1, column), 0);
        }
    }
}

TEST(FitSegments, UsesThePixelsOfTheMapping) {
    WorkPoints points;
    points.Resize(3);
    points.X = {0, 0, 0.1f, 0.2f};
    points.Y = {0, 0, 1, 4};
    // Columns 100 x + 45 and rows 476 - 10 y: the parabola through the pixels
    // (45, 476), (55, 466), (65, 436) is 476 - 0.1 (x - 45)^2.
    const FitTable fits = FitSegments(points, {100, 10, 45, 476});
    ExpectFit(fits.RightFit(1), {-0.1, 9, 273.5, 0, Parabola});
}

} // namespace
} // namespace kurvix

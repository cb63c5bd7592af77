// The drawing of one curve's line: the calls the surface receives, with the
// pen they are drawn with.

#include "curve_line.h"
#include "pixel_points.h"
#include "recording_surface.h"
#include "segment_fitting.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kurvix {
namespace {

using testing::OperationKind;
using testing::PixelIdentity;
using testing::PointsAtPixels;
using testing::RecordedOperation;
using Pixels = std::vector<std::pair<float, float>>;

constexpr Colour Red = 255;

// A fit whose value is c everywhere, of any kind (a zero scale).
Fit Constant(double c, double kind) {
    return {0, 0, c, 5, kind};
}

// Writes the five values side by side in the order A, B, C, D, Kind. From column 1 they fill
// columns 1 to 5 and from column 6 columns 6 to 10, so the right and left fits of one row do not
// overlap.
void SetFit(FitTable& fits, int row, int firstColumn, const Fit& f) {
    const double values[5] = {f.A, f.B, f.C, f.D, f.Kind};
    for (int k = 0; k < 5; ++k)
        fits(row, firstColumn + k) = values[k];
}
void SetRight(FitTable& fits, int row, const Fit& f) {
    SetFit(fits, row, 1, f);
}
void SetLeft(FitTable& fits, int row, const Fit& f) {
    SetFit(fits, row, 6, f);
}

// Keeps the settings of curve 1 and a surface that records what is drawn. A test sets the line,
// calls Draw and reads Surface.Operations; records pile up from one Draw to the next, so tests
// that draw several cases clear them in between.
class CurveLine : public ::testing::Test {
protected:
    CurveTable Table;
    testing::RecordingSurface Surface;

    void SetUp() override { SetLine("2", "", "1"); }

    // The settings are passed as text, as the table holds them, so that tests can also give empty
    // or damaged values such as "1.4".
    void SetLine(const char* thickness, const char* polyline, const char* style) {
        Table(1, ColX, RowColour) = QString::number(Red);
        Table(1, ColX, RowThickness) = QString::fromLatin1(thickness);
        Table(1, ColX, RowPolyline) = QString::fromLatin1(polyline);
        Table(1, ColX, RowLineStyle) = QString::fromLatin1(style);
    }
    // Takes the fits from the test, so the heights to expect are known without any fitting.
    void Draw(const Pixels& pixels, const FitTable& fits) {
        DrawCurveLine(Surface, ReadCurveLineSettings(Table, 1), PointsAtPixels(pixels), fits,
                      PixelIdentity);
    }
    // Fits the given points themselves. Fitting and drawing must use the same points and mapping,
    // or the heights would not belong to the segments.
    void Draw(const Pixels& pixels) {
        const WorkPoints points = PointsAtPixels(pixels);
        DrawCurveLine(Surface, ReadCurveLineSettings(Table, 1), points,
                      FitSegments(points, PixelIdentity), PixelIdentity);
    }
    // The pen belongs to the surface and outlives the drawing, so it has to be back at width 1 and
    // solid. The recorded calls carry their own copy of the pen they were drawn with.
    void ExpectPenReset() const {
        EXPECT_EQ(Surface.DrawWidth, 1);
        EXPECT_EQ(Surface.DrawStyle, 0);
    }
};

// Coordinates are compared exactly, without a tolerance. The ink is expected to be the curve's
// colour, so this does not suit the opening point, which takes the surface's ForeColor.
void ExpectLine(const RecordedOperation& call, float x1, float y1, float x2, float y2) {
    EXPECT_EQ(call.What, OperationKind::Line);
    EXPECT_EQ(call.X1, x1);
    EXPECT_EQ(call.Y1, y1);
    EXPECT_EQ(call.X2, x2);
    EXPECT_EQ(call.Y2, y2);
    EXPECT_EQ(call.Ink, Red);
}

// The line ends of the calls after the first, up to the one ending at column xEnd.
std::vector<float> ColumnsUpTo(const std::vector<RecordedOperation>& calls, float xEnd) {
    std::vector<float> columns;
    // Starts at 1 to skip the opening point. The call that ends at xEnd closes the segment and is
    // not a sample.
    for (std::size_t k = 1; k < calls.size() && calls[k].X2 != xEnd; ++k)
        columns.push_back(calls[k].X2);
    return columns;
}

TEST_F(CurveLine, WideSegmentsAreSampledEveryColumnFromTheirStart) {
    struct Case {
        float X1, X2;
        std::vector<float> Samples;
    };
    // Samples stop one column or more before the end point. From 100 to 120 the last is 119; from
    // 100.25 to 103 it is 101.25, because 102.25 would be less than one column from the end.
    std::vector<float> whole;
    for (int x = 100; x <= 119; ++x)
        whole.push_back(float(x));
    const Case cases[] = {
        {100, 120, whole}, {100.25f, 103, {100.25f, 101.25f}}, {100, 102, {100, 101}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.X1) + " to " + std::to_string(c.X2));
        Surface.Operations.clear();
        // The third point is there because two points alone are joined by one straight line
        // without samples.
        Draw({{c.X1, 50}, {c.X2, 50}, {c.X2 + 30, 50}});
        ASSERT_FALSE(Surface.Operations.empty());
        EXPECT_EQ(Surface.Operations[0].What, OperationKind::Point);
        EXPECT_EQ(ColumnsUpTo(Surface.Operations, c.X2), c.Samples);
    }
}

TEST_F(CurveLine, SurfaceNotYetSizedStillGetsTheWholeGraphWidth) {
    Surface.Resize(0, 0);
    Surface.Operations.clear();
    Draw({{100, 50}, {780, 50}, {785, 50}});
    // The columns 100 to 779 make 680 samples. If the width of 0 were taken as the visible range,
    // they would be missing.
    EXPECT_EQ(ColumnsUpTo(Surface.Operations, 780).size(), 680u);
}

// With three points the first segment follows the right fit of row 1 and the
// last the left fit of row 2, each closed on its point; nothing is blended.
TEST_F(CurveLine, ThreePointsDrawTheFirstAndTheLastSegment) {
    FitTable fits(3);
    SetRight(fits, 1, Constant(10, Parabola));
    SetLeft(fits, 2, Constant(30, Parabola));
    // Set to a colour other than the curve's, so the check of the first call can tell which of the
    // two was used.
    Surface.ForeColor = 0;
    Draw({{100, 0}, {120, 20}, {140, 40}}, fits);

    const auto& calls = Surface.Operations;
    // The 45 calls are the opening point, 20 samples at columns 100 to 119, the closing line to
    // (120, 20), the vertical step to the second fit's height 30, 20 samples at columns 120 to
    // 139, the line to column 140 and the vertical step to (140, 40).
    ASSERT_EQ(calls.size(), 1u + 20 + 1 + 1 + 20 + 1 + 1);
    EXPECT_EQ(calls[0].What, OperationKind::Point);
    EXPECT_EQ(calls[0].Ink, 0); // the surface's ForeColor, black
    EXPECT_EQ(calls[0].X1, 100);
    EXPECT_EQ(calls[0].Y1, 10);
    // The first sample runs from column 100 to itself, since the opening point already stands
    // there; the later ones span one column each.
    for (int k = 0; k < 20; ++k)
        ExpectLine(calls[1 + k], k ? 99.f + k : 100, 10, 100.f + k, 10);
    ExpectLine(calls[21], 119, 10, 120, 20);
    ExpectLine(calls[22], 120, 20, 120, 30);
    for (int k = 0; k < 20; ++k)
        ExpectLine(calls[23 + k], k ? 119.f + k : 120, 30, 120.f + k, 30);
    ExpectLine(calls[43], 139, 30, 140, 30);
    ExpectLine(calls[44], 140, 30, 140, 40);
    for (const RecordedOperation& call : calls) {
        EXPECT_EQ(call.Properties.DrawWidth, 2);
        EXPECT_EQ(call.Properties.DrawStyle, 0);
    }
    ExpectPenReset();
}

TEST(BlendWeight, SineWeightUsesTheConstant15708) {
    // Halfway the weight is sin(0.5 * 1.5708) = 0.70710808. An exact half of pi would give
    // 0.70710678, which the tolerance of 1e-9 tells apart.
    EXPECT_NEAR(BlendWeight(Parabola, Parabola, 110, 100, 120), 0.7071080798, 1e-9);
    EXPECT_NEAR(BlendWeight(Parabola, Parabola, 119, 100, 120), 0.99692, 5e-6);
    // At the start of the segment the weight is exactly 0, so the right fit has no share there
    // yet.
    EXPECT_EQ(BlendWeight(Parabola, Parabola, 100, 100, 120), 0);
}

// An inner segment from 100 to 120 blends a right fit of 10 into a left fit of
// 0: at column 110 the sine weight gives 7.0710808, the mean 5.
TEST_F(CurveLine, InnerSegmentsBlendByThePairOfKinds) {
    // Rows: kind of the right fit 1 .. 4; columns: kind of the left fit 1 .. 4.
    const bool sine[4][4] = {{true, false, true, false},
                             {false, true, false, false},
                             {true, true, true, false},
                             {false, false, true, false}};
    for (int r = 1; r <= 4; ++r) {
        for (int l = 1; l <= 4; ++l) {
            SCOPED_TRACE("right kind " + std::to_string(r) + ", left kind " + std::to_string(l));
            FitTable fits(4);
            SetRight(fits, 1, Constant(0, Parabola));
            // Row 2 holds both fits of the inner segment under test. The right fit of row 1 and
            // the left fit of row 3 merely serve the first and the last segment.
            SetRight(fits, 2, Constant(10, r));
            SetLeft(fits, 2, Constant(0, l));
            SetLeft(fits, 3, Constant(20, Parabola));
            Surface.Operations.clear();
            Draw({{80, 0}, {100, 0}, {120, 20}, {140, 20}}, fits);
            int found = 0;
            for (const RecordedOperation& call : Surface.Operations) {
                if (call.X2 != 110) continue;
                ++found;
                EXPECT_NEAR(call.Y2, sine[r - 1][l - 1] ? 7.0710808 : 5.0, 1e-5);
            }
            // Without this count the test would pass even if no call ended at column 110.
            EXPECT_EQ(found, 1);
        }
    }
}

TEST_F(CurveLine, NarrowFirstAndLastSegmentsAreStraight) {
    // The first segment is 1.5 columns wide and the last 1, and each becomes a single line. A
    // segment of exactly 2 columns is already sampled, as the case from 100 to 102 above shows.
    Draw({{100, 50}, {101.5f, 60}, {130, 80}, {131, 90}});
    const auto& calls = Surface.Operations;
    ASSERT_GE(calls.size(), 3u);
    ExpectLine(calls.front(), 100, 50, 101.5f, 60);
    ExpectLine(calls.back(), 130, 80, 131, 90);
    for (const RecordedOperation& call : calls)
        EXPECT_EQ(call.What, OperationKind::Line);
}

TEST_F(CurveLine, NoPointOrOnePointDrawNothing) {
    // A width other than 1 makes a pen that was set and then not reset visible, even though
    // nothing is drawn.
    SetLine("3", "", "1");
    for (const Pixels& pixels : {Pixels{}, Pixels{{100, 100}}}) {
        Draw(pixels);
        EXPECT_TRUE(Surface.Operations.empty());
        ExpectPenReset();
    }
}

TEST_F(CurveLine, TwoPointsDrawOneStraightLineInEitherMode) {
    struct Case {
        const char* Polyline;
        const char* Style;
        int Width;
        int DrawStyle;
    };
    // The line style counts for a broken line only: with the polyline setting empty, style 3 still
    // gives a solid line of full width. With it on, the same style gives draw style 2 and width 1.
    for (const Case& c : {Case{"", "3", 3, 0}, Case{"1", "1", 3, 0}, Case{"1", "3", 1, 2}}) {
        SCOPED_TRACE(std::string("polyline \"") + c.Polyline + "\", style " + c.Style);
        SetLine("3", c.Polyline, c.Style);
        Surface.Operations.clear();
        Draw({{100, 100}, {300, 200}});
        ASSERT_EQ(Surface.Operations.size(), 1u);
        ExpectLine(Surface.Operations[0], 100, 100, 300, 200);
        EXPECT_EQ(Surface.Operations[0].Properties.DrawWidth, c.Width);
        EXPECT_EQ(Surface.Operations[0].Properties.DrawStyle, c.DrawStyle);
        ExpectPenReset();
    }
}

TEST_F(CurveLine, PolylineReadingExactlyOneIsABrokenLine) {
    struct Case {
        const char* Polyline;
        bool Broken;
    };
    // The setting is read as a number, so a leading blank does no harm, and it is not rounded: 1.5
    // is neither 1 nor 2 but simply not 1.
    for (const Case& c : {Case{" 1", true}, Case{"1", true}, Case{"2", false}, Case{"", false},
                          Case{"0", false}, Case{"1.5", false}}) {
        SCOPED_TRACE(std::string("polyline \"") + c.Polyline + "\"");
        SetLine("1", c.Polyline, "1");
        Surface.Operations.clear();
        Draw({{100, 100}, {150, 200}, {200, 150}, {250, 300}});
        ASSERT_FALSE(Surface.Operations.empty());
        EXPECT_EQ(Surface.Operations[0].What == OperationKind::Point, !c.Broken);
        EXPECT_EQ(Surface.Operations.size() == 4u, c.Broken);
    }
}

// Each pass draws both segments of its triple, so the inner ones twice; a dashed,
// dotted or dash-dotted line is 1 pixel wide; damaged values fall back to solid.
TEST_F(CurveLine, BrokenLinesTakeTheLineStyle) {
    struct Case {
        const char* Thickness;
        const char* Style;
        int Width;
        int DrawStyle;
    };
    const Case cases[] = {{"2", "1", 2, 0}, {"2", "2", 1, 1}, {"3", "3", 1, 2}, {"2", "4", 1, 3},
                          {"2", "9", 1, 0}, {"2", "", 2, 0},  {"7", "1", 1, 0}, {"2", "1.4", 1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("thickness ") + c.Thickness + ", style \"" + c.Style + "\"");
        SetLine(c.Thickness, "1", c.Style);
        Surface.Operations.clear();
        Draw({{100, 100}, {150, 200}, {200, 150}, {250, 300}});
        const auto& calls = Surface.Operations;
        // Four points form two triples, 1-2-3 and 2-3-4, with two segments each, so the middle
        // segment appears twice.
        ASSERT_EQ(calls.size(), 4u);
        ExpectLine(calls[0], 100, 100, 150, 200);
        ExpectLine(calls[1], 150, 200, 200, 150);
        ExpectLine(calls[2], 150, 200, 200, 150);
        ExpectLine(calls[3], 200, 150, 250, 300);
        for (const RecordedOperation& call : calls) {
            EXPECT_EQ(call.Properties.DrawWidth, c.Width);
            EXPECT_EQ(call.Properties.DrawStyle, c.DrawStyle);
        }
        ExpectPenReset();
    }
}

// A fit table that lacks the curve's rows (kind 0 everywhere) has no heights to
// give: each segment follows the straight line between its points.
TEST_F(CurveLine, MissingFitsFollowTheStraightLine) {
    Draw({{100, 0}, {120, 20}, {140, 0}, {160, 40}}, FitTable(0));
    // Three segments of 20 columns give more than 60 calls when sampled, so this also rules out
    // plain lines from point to point.
    ASSERT_GT(Surface.Operations.size(), 60u);
    for (const RecordedOperation& call : Surface.Operations) {
        const float x = call.X2;
        // The expected height rises to 20 at column 120, falls to 0 at 140 and climbs at double
        // slope to 40 at 160; column 150 gives 20.
        const float chord = x <= 120 ? x - 100 : x <= 140 ? 140 - x : 2 * (x - 140);
        EXPECT_FLOAT_EQ(call.Y2, chord) << "at column " << x;
    }
}

TEST(CurveLineSettings, ColourIsRoundedHalvesToEvenAndKeptInRange) {
    CurveTable table;
    struct Case {
        const char* Text;
        Colour Expected;
    };
    // 255.5 and 254.5 together pin down the rounding, as rounding halves up would turn the second
    // into 255. 1e30 fits no integer type, so it has to be limited before it is converted.
    for (const Case& c : {Case{" 38400", 38400}, Case{"255.5", 256}, Case{"254.5", 254},
                          Case{"-5", 0}, Case{"1e30", 0xFFFFFF}, Case{"", 0}}) {
        table(3, ColX, RowColour) = QString::fromLatin1(c.Text);
        EXPECT_EQ(ReadCurveLineSettings(table, 3).LineColour, c.Expected) << c.Text;
    }
}

} // namespace
} // namespace kurvix

// The numeric edge cases of the graph's layout: scales, origins, auto-zoom
// shifts, tick steps, and the ticks, grid lines and labels they give, checked
// against the recorded drawing. Expected values are worked out by hand from the
// layout's rules: a span is doubled or halved into 8 .. 16 ticks, the scale is
// the plot size over the span, and an axis is zoomed when the data's spread is
// below the threshold's share of its extent; in Single arithmetic where noted.

#include "curve_points.h"
#include "draw_graph.h"
#include "graph_layout.h"
#include "graph_support.h"

#include <cfloat>
#include <cmath>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

using testing::OperationKind;
using testing::PointTexts;
using testing::RecordingSurface;

struct GraphCase {
    const char* Name;
    std::vector<PointTexts> Points;
    float XScale, YScale, XOrigin, YOrigin, XAxisPos, YAxisPos;
    double XShift, YShift;
    double XExponent, XStepFactor, YExponent, YStepFactor;
    const char* XLabels;
    const char* YLabels;
    int XGrid, YGrid;
    // One label and where it must be printed.
    const char* ProbeLabel;
    float ProbeX, ProbeY;
};

std::ostream& operator<<(std::ostream& out, const GraphCase& c) {
    return out << c.Name;
}

// clang-format off
const GraphCase Cases[] = {
    // XSpan 2 doubles three times to 16 (step 0.125), YSpan 3 twice to 12 (step 0.25).
    {.Name = "OnePoint", .Points = {{"2", "3"}},
     .XScale = 350, .YScale = 440.0f / 3, .XOrigin = 45, .YOrigin = 476,
     .XAxisPos = 45, .YAxisPos = 476, .XShift = 0, .YShift = 0,
     .XExponent = 0, .XStepFactor = 0.125, .YExponent = 0, .YStepFactor = 0.25,
     .XLabels = " 0| 0.125| 0.25| 0.375| 0.5| 0.625| 0.75| 0.875| 1| 1.125| 1.25| 1.375| 1.5| 1.625| 1.75| 1.875| 2",
     .YLabels = " 0.25| 0.5| 0.75| 1| 1.25| 1.5| 1.75| 2| 2.25| 2.5| 2.75| 3",
     .XGrid = 16, .YGrid = 12, .ProbeLabel = " 1", .ProbeX = 392, .ProbeY = 477},
    // 0 .. 1 on both axes (worked out by hand): step 0.1 as a Single, whose tenth
    // sum 1.0000001 passes 1, so the last tick is 0.9.
    {.Name = "AllZero", .Points = {{"0", "0"}, {"0", "0"}},
     .XScale = 700, .YScale = 440, .XOrigin = 45, .YOrigin = 476,
     .XAxisPos = 45, .YAxisPos = 476, .XShift = 0, .YShift = 0,
     .XExponent = -1, .XStepFactor = 1, .YExponent = -1, .YStepFactor = 1,
     .XLabels = " 0| 1| 2| 3| 4| 5| 6| 7| 8| 9",
     .YLabels = " 1| 2| 3| 4| 5| 6| 7| 8| 9",
     .XGrid = 9, .YGrid = 9, .ProbeLabel = " 5", .ProbeX = 392, .ProbeY = 477},
    // Negative-only X with no spread: never zoomed, labels run leftwards from 745.
    {.Name = "AllXMinus5", .Points = {{"-5", "1"}, {"-5", "2"}},
     .XScale = 140, .YScale = 220, .XOrigin = 745, .YOrigin = 476,
     .XAxisPos = 745, .YAxisPos = 476, .XShift = 0, .YShift = 0,
     .XExponent = 0, .XStepFactor = 0.5, .YExponent = 0, .YStepFactor = 0.125,
     .XLabels = " 0|-0.5|-1|-1.5|-2|-2.5|-3|-3.5|-4|-4.5|-5",
     .YLabels = " 0.125| 0.25| 0.375| 0.5| 0.625| 0.75| 0.875| 1| 1.125| 1.25| 1.375| 1.5| 1.625| 1.75| 1.875| 2",
     .XGrid = 10, .YGrid = 16, .ProbeLabel = "-1", .ProbeX = 602, .ProbeY = 477},
    {.Name = "Zoom1000To1010", .Points = {{"1000", "0"}, {"1010", "4"}},
     .XScale = 65, .YScale = 110, .XOrigin = 95, .YOrigin = 476,
     .XAxisPos = 45, .YAxisPos = 476, .XShift = 1000, .YShift = 0,
     .XExponent = 0, .XStepFactor = 1, .YExponent = 0, .YStepFactor = 0.25,
     .XLabels = " 1000| 1001| 1002| 1003| 1004| 1005| 1006| 1007| 1008| 1009| 1010",
     .YLabels = " 0.25| 0.5| 0.75| 1| 1.25| 1.5| 1.75| 2| 2.25| 2.5| 2.75| 3| 3.25| 3.5| 3.75| 4",
     .XGrid = 11, .YGrid = 16, .ProbeLabel = " 1001", .ProbeX = 157, .ProbeY = 477},
    // r = 100/1050 < 0.1: zoomed; the span 100 gives step 10 and exponent 1.
    {.Name = "Zoom950To1050", .Points = {{"950", "0"}, {"1050", "4"}},
     .XScale = 6.5, .YScale = 110, .XOrigin = 95, .YOrigin = 476,
     .XAxisPos = 45, .YAxisPos = 476, .XShift = 950, .YShift = 0,
     .XExponent = 1, .XStepFactor = 1, .YExponent = 0, .YStepFactor = 0.25,
     .XLabels = " 95| 96| 97| 98| 99| 100| 101| 102| 103| 104| 105",
     .YLabels = " 0.25| 0.5| 0.75| 1| 1.25| 1.5| 1.75| 2| 2.25| 2.5| 2.75| 3| 3.25| 3.5| 3.75| 4",
     .XGrid = 11, .YGrid = 16, .ProbeLabel = " 96", .ProbeX = 157, .ProbeY = 477},
    // r = 0.1 is not below p = 0.1: not zoomed; 0.7 * 900 + 45 rounds to 675 as a Single.
    {.Name = "NoZoom900To1000", .Points = {{"900", "0"}, {"1000", "4"}},
     .XScale = 0.7f, .YScale = 110, .XOrigin = 45, .YOrigin = 476,
     .XAxisPos = 45, .YAxisPos = 476, .XShift = 0, .YShift = 0,
     .XExponent = 2, .XStepFactor = 1, .YExponent = 0, .YStepFactor = 0.25,
     .XLabels = " 0| 1| 2| 3| 4| 5| 6| 7| 8| 9| 10",
     .YLabels = " 0.25| 0.5| 0.75| 1| 1.25| 1.5| 1.75| 2| 2.25| 2.5| 2.75| 3| 3.25| 3.5| 3.75| 4",
     .XGrid = 10, .YGrid = 16, .ProbeLabel = " 9", .ProbeX = 672, .ProbeY = 477},
    // Mixed X: both sides label their zero; no grid line over the axis.
    {.Name = "MixedMinus10To5", .Points = {{"-10", "1"}, {"5", "2"}},
     .XScale = 700.0f / 15, .YScale = 220, .XOrigin = 511.66666f, .YOrigin = 476,
     .XAxisPos = 511.66666f, .YAxisPos = 476, .XShift = 0, .YShift = 0,
     .XExponent = 0, .XStepFactor = 1, .YExponent = 0, .YStepFactor = 0.125,
     .XLabels = " 0| 1| 2| 3| 4| 5| 0|-1|-2|-3|-4|-5|-6|-7|-8|-9|-10",
     .YLabels = " 0.125| 0.25| 0.375| 0.5| 0.625| 0.75| 0.875| 1| 1.125| 1.25| 1.375| 1.5| 1.625| 1.75| 1.875| 2",
     .XGrid = 15, .YGrid = 16, .ProbeLabel = "-1", .ProbeX = 462, .ProbeY = 477},
    {.Name = "Box700By440", .Points = {{"0", "0"}, {"700", "440"}},
     .XScale = 1, .YScale = 1, .XOrigin = 45, .YOrigin = 476,
     .XAxisPos = 45, .YAxisPos = 476, .XShift = 0, .YShift = 0,
     .XExponent = 1, .XStepFactor = 8, .YExponent = 1, .YStepFactor = 4,
     .XLabels = " 0| 8| 16| 24| 32| 40| 48| 56| 64",
     .YLabels = " 4| 8| 12| 16| 20| 24| 28| 32| 36| 40| 44",
     .XGrid = 8, .YGrid = 11, .ProbeLabel = " 8", .ProbeX = 122, .ProbeY = 477},
    // 1.6 * 10 rounds to the Single 16, so the exponent is -1 and the step 0.1; the
    // sixteenth sum 1.6000003 passes the Single 1.6.
    {.Name = "ZeroTo1Point6", .Points = {{"0", "0"}, {"1.6", "1"}},
     .XScale = 437.5, .YScale = 440, .XOrigin = 45, .YOrigin = 476,
     .XAxisPos = 45, .YAxisPos = 476, .XShift = 0, .YShift = 0,
     .XExponent = -1, .XStepFactor = 1, .YExponent = -1, .YStepFactor = 1,
     .XLabels = " 0| 1| 2| 3| 4| 5| 6| 7| 8| 9| 10| 11| 12| 13| 14| 15",
     .YLabels = " 1| 2| 3| 4| 5| 6| 7| 8| 9",
     .XGrid = 15, .YGrid = 9, .ProbeLabel = " 10", .ProbeX = 479.5f, .ProbeY = 477},
    {.Name = "Zoom100000To100500", .Points = {{"100000", "0"}, {"100500", "4"}},
     .XScale = 1.3f, .YScale = 110, .XOrigin = 95, .YOrigin = 476,
     .XAxisPos = 45, .YAxisPos = 476, .XShift = 100000, .YShift = 0,
     .XExponent = 1, .XStepFactor = 4, .YExponent = 0, .YStepFactor = 0.25,
     .XLabels = " 10000| 10004| 10008| 10012| 10016| 10020| 10024| 10028| 10032| 10036| 10040| 10044| 10048",
     .YLabels = " 0.25| 0.5| 0.75| 1| 1.25| 1.5| 1.75| 2| 2.25| 2.5| 2.75| 3| 3.25| 3.5| 3.75| 4",
     .XGrid = 13, .YGrid = 16, .ProbeLabel = " 10004", .ProbeX = 144, .ProbeY = 477},
    // Negative-only F(X): the X axis lies at the top, labels go downwards.
    {.Name = "NegativeOnlyY", .Points = {{"0", "-200"}, {"10", "-50"}},
     .XScale = 70, .YScale = 2.2f, .XOrigin = 45, .YOrigin = 36,
     .XAxisPos = 45, .YAxisPos = 36, .XShift = 0, .YShift = 0,
     .XExponent = 0, .XStepFactor = 1, .YExponent = 1, .YStepFactor = 2,
     .XLabels = " 0| 1| 2| 3| 4| 5| 6| 7| 8| 9| 10",
     .YLabels = "-2|-4|-6|-8|-10|-12|-14|-16|-18|-20",
     .XGrid = 10, .YGrid = 10, .ProbeLabel = "-2", .ProbeX = 46, .ProbeY = 80},
    // A zoomed Y axis labels its zero with the shift and draws a grid line there.
    {.Name = "ZoomY500To510", .Points = {{"0", "500"}, {"10", "510"}},
     .XScale = 70, .YScale = 39, .XOrigin = 45, .YOrigin = 426,
     .XAxisPos = 45, .YAxisPos = 476, .XShift = 0, .YShift = 500,
     .XExponent = 0, .XStepFactor = 1, .YExponent = 0, .YStepFactor = 1,
     .XLabels = " 0| 1| 2| 3| 4| 5| 6| 7| 8| 9| 10",
     .YLabels = " 500| 501| 502| 503| 504| 505| 506| 507| 508| 509| 510",
     .XGrid = 10, .YGrid = 11, .ProbeLabel = " 500", .ProbeX = 46, .ProbeY = 426},
};
// clang-format on

class GraphEdgeCase : public ::testing::TestWithParam<GraphCase> {};

TEST_P(GraphEdgeCase, ScalesTicksAndLabels) {
    const GraphCase& c = GetParam();
    CurveTable table;
    testing::SetCurve(table, 3, c.Points);
    RecordingSurface surface;
    const DrawingValues v = DrawGraph(table, {1, 1, 10}, surface, QLocale::c());

    EXPECT_FLOAT_EQ(v.XScale, c.XScale);
    EXPECT_FLOAT_EQ(v.YScale, c.YScale);
    EXPECT_FLOAT_EQ(v.XOrigin, c.XOrigin);
    EXPECT_FLOAT_EQ(v.YOrigin, c.YOrigin);
    EXPECT_FLOAT_EQ(v.XAxisPos, c.XAxisPos);
    EXPECT_FLOAT_EQ(v.YAxisPos, c.YAxisPos);
    EXPECT_EQ(v.XShift, c.XShift);
    EXPECT_EQ(v.YShift, c.YShift);
    EXPECT_EQ(v.XShifted, c.XShift != 0);
    EXPECT_EQ(v.YShifted, c.YShift != 0);
    EXPECT_EQ(v.XExponent, c.XExponent);
    EXPECT_EQ(v.XStepFactor, c.XStepFactor);
    EXPECT_EQ(v.YExponent, c.YExponent);
    EXPECT_EQ(v.YStepFactor, c.YStepFactor);

    const auto ticks = testing::TicksOf(surface.Operations);
    EXPECT_EQ(testing::JoinedLabels(ticks, true).toStdString(), c.XLabels);
    EXPECT_EQ(testing::JoinedLabels(ticks, false).toStdString(), c.YLabels);
    EXPECT_EQ(testing::GridCount(ticks, true), c.XGrid);
    EXPECT_EQ(testing::GridCount(ticks, false), c.YGrid);

    bool found = false;
    for (const auto& t : ticks) {
        if (t.Label != QString::fromUtf8(c.ProbeLabel)) continue;
        EXPECT_NEAR(t.LabelX, c.ProbeX, 1e-3);
        EXPECT_NEAR(t.LabelY, c.ProbeY, 1e-3);
        found = true;
        break;
    }
    EXPECT_TRUE(found) << c.ProbeLabel;

    // The crossing carries a "0" exactly when X is zoomed.
    int corner = 0;
    for (const auto& o : surface.Operations)
        corner += o.What == OperationKind::Text && o.Text == QLatin1String("0") &&
                  o.X1 == v.XAxisPos + 1 && o.Y1 == v.YAxisPos + 1;
    EXPECT_EQ(corner, v.XShifted);
}

INSTANTIATE_TEST_SUITE_P(Graph, GraphEdgeCase, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Tick steps: span -> exponent and factor, derived by hand (the span scaled by a
// power of ten, then doubled or halved into 8 .. 16), and the Single rounding of
// the 1.6 case.
TEST(ChooseTickSteps, NormalisesSpans) {
    struct Row {
        float Span;
        double Exponent, Factor;
        float Normalised;
    };
    const Row rows[] = {
        {700, 1, 8, 8.75f}, {5, 0, 0.5, 10},  {10, 0, 1, 10},       {0.5f, -1, 0.5, 10},
        {2, 0, 0.125, 16},  {3, 0, 0.25, 12}, {440, 1, 4, 11},      {1.6f, -1, 1, 16},
        {8, 0, 1, 8},       {16, 0, 1, 16},   {16.5f, 0, 2, 8.25f}, {7.9f, 0, 0.5, 15.8f},
    };
    for (const Row& r : rows) {
        float span = r.Span;
        const TickStep step = NormaliseSpan(span);
        EXPECT_EQ(step.Exponent, r.Exponent) << r.Span;
        EXPECT_EQ(step.StepFactor, r.Factor) << r.Span;
        EXPECT_FLOAT_EQ(span, r.Normalised) << r.Span;
    }
}

TEST(ChooseTickSteps, LeavesSpansThatWouldLoopForEver) {
    for (float span : {0.0f, -3.0f, INFINITY, NAN}) {
        float s = span;
        const TickStep step = NormaliseSpan(s);
        EXPECT_EQ(step.Exponent, 0);
        EXPECT_EQ(step.StepFactor, 1);
    }
}

TEST(DataRange, UsesIncludedCurvesAndTheLastUnitsCaption) {
    CurveTable table;
    testing::SetCurve(table, 2, {{"3", "1"}, {"7", "-2"}}, QStringLiteral("сек"));
    testing::SetCurve(table, 5, {{"-1", "9"}}, QStringLiteral(" м "));
    testing::SetCurve(table, 6, {{"100", "100"}}, QStringLiteral("excluded"));
    table(6, ColX, RowExcluded) = QStringLiteral(" 1");
    // Rows beyond the count are left from a longer version and never read.
    table(2, ColX, 3) = QStringLiteral("1000");
    RecordingSurface surface;
    const DrawingValues v = DrawGraph(table, {0, 0, 10}, surface);
    EXPECT_EQ(v.XMin, -1);
    EXPECT_EQ(v.XMax, 7);
    EXPECT_EQ(v.YMin, -2);
    EXPECT_EQ(v.YMax, 9);
    EXPECT_EQ(v.XUnitsCaption, QStringLiteral(" м "));
    EXPECT_TRUE(v.Included[2] && v.Included[5]);
    EXPECT_FALSE(v.Included[6] || v.Included[1]);
}

TEST(DataRange, NothingIncludedDrawsTheBareAxesOfZeroToOne) {
    CurveTable table;
    RecordingSurface surface;
    const DrawingValues v = DrawGraph(table, {1, 1, 10}, surface);
    EXPECT_EQ(v.XMax, 1);
    EXPECT_EQ(v.YMax, 1);
    EXPECT_EQ(v.XScale, 700);
}

// Texts beyond the Single range, and spans far below and above 1: each drawing
// ends, with finite scales, finite coordinates and at most 17 ticks a side.
struct BadInput {
    const char* Name;
    std::vector<PointTexts> Points;
    int Zoom;
};

std::ostream& operator<<(std::ostream& out, const BadInput& c) {
    return out << c.Name;
}

const BadInput BadInputs[] = {
    {"Beyond1e39", {{"0", "0"}, {"1e39", "1e39"}}, 1},
    {"Infinite1e999", {{"1e999", "1"}, {"2", "-1e999"}}, 1},
    {"BothInfinities", {{"-1e999", "1e999"}, {"1e999", "-1e999"}}, 1},
    {"NearSingleMaxZoomed", {{"3.4e38", "3.4e38"}, {"3.40282e38", "3.40282e38"}}, 1},
    {"TinySpan1eMinus30", {{"0", "0"}, {"1e-30", "-1e-30"}}, 1},
    {"HugeSpan1e30", {{"0", "-1e30"}, {"1e30", "1e30"}}, 1},
    {"SubnormalSpan", {{"0", "0"}, {"1e-44", "1e-40"}}, 1},
    {"OneUlpZoomed", {{"1", "1e-30"}, {"1.0000001", "1.0000001e-30"}}, 1},
    {"BelowSingleRange", {{"1e-50", "-1e-50"}}, 0},
};

class GraphBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(GraphBadInput, DrawsInBoundedTimeWithFiniteValues) {
    CurveTable table;
    testing::SetCurve(table, 1, GetParam().Points);
    RecordingSurface surface;
    const int zoom = GetParam().Zoom;
    const DrawingValues v = DrawGraph(table, {zoom, zoom, 10}, surface);
    for (float value : {v.XScale, v.YScale})
        EXPECT_TRUE(std::isfinite(value) && value > 0) << value;
    for (float value : {v.XOrigin, v.YOrigin, v.XSpan, v.YSpan})
        EXPECT_TRUE(std::isfinite(value));
    for (const auto& o : surface.Operations) {
        EXPECT_TRUE(std::isfinite(o.X1) && std::isfinite(o.Y1) && std::isfinite(o.X2) &&
                    std::isfinite(o.Y2))
            << o;
        EXPECT_FALSE(o.Text.contains(QLatin1String("Inf")) || o.Text.contains(QLatin1String("NaN")))
            << o;
    }
    const auto ticks = testing::TicksOf(surface.Operations);
    int xTicks = 0;
    for (const auto& t : ticks)
        xTicks += t.XAxis;
    EXPECT_GE(xTicks, 1);
    EXPECT_LE(xTicks, 34);
    EXPECT_LE(int(ticks.size()) - xTicks, 34);
}

INSTANTIATE_TEST_SUITE_P(Graph, GraphBadInput, ::testing::ValuesIn(BadInputs),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(GraphBadInput, ValuesBeyondTheSingleRangeDrawAtItsEdge) {
    CurveTable table;
    testing::SetCurve(table, 1, {{"-5", "1e39"}, {"1e999", "2"}});
    RecordingSurface surface;
    const DrawingValues v = DrawGraph(table, {0, 0, 10}, surface);
    EXPECT_EQ(v.XMax, FLT_MAX);
    EXPECT_EQ(v.YMax, FLT_MAX);
    EXPECT_EQ(v.XMin, -5);
    EXPECT_EQ(FillWorkPoints(table, 1, v).X[2], FLT_MAX);
    // Step 4e37: the counter's sum after 3.2e38 overflows the Single range and
    // ends the right side, so no tick is drawn at the edge itself.
    EXPECT_EQ(testing::JoinedLabels(testing::TicksOf(surface.Operations), true).toStdString(),
              " 0| 4| 8| 12| 16| 20| 24| 28| 32| 0");
}

// Values below the Single range's normal numbers leave no scale that spans the
// plot: the axes are those of all-zero data, ticks apart and readable.
TEST(GraphBadInput, SubNormalDataDrawsTheTicksOfAllZeroData) {
    const auto ticksOf = [](const std::vector<testing::PointTexts>& points, int zoom) {
        CurveTable table;
        testing::SetCurve(table, 1, points);
        RecordingSurface surface;
        DrawGraph(table, {zoom, zoom, 20}, surface);
        return testing::TicksOf(surface.Operations);
    };
    const auto zero = ticksOf({{"0", "0"}, {"0", "0"}}, 1);
    for (const auto& points : std::vector<std::vector<testing::PointTexts>>{
             {{"0", "0"}, {"9e-45", "9e-45"}},
             {{"1e-45", "-1e-45"}, {"3e-39", "-2e-40"}},
             {{"-1e-44", "1e-44"}, {"1e-44", "-1e-44"}}}) {
        for (const int zoom : {0, 1}) {
            const auto ticks = ticksOf(points, zoom);
            EXPECT_EQ(testing::JoinedLabels(ticks, true), testing::JoinedLabels(zero, true));
            EXPECT_EQ(testing::JoinedLabels(ticks, false), testing::JoinedLabels(zero, false));
            for (size_t i = 1; i < ticks.size(); ++i) {
                if (ticks[i].XAxis == ticks[i - 1].XAxis && !ticks[i].Label.isEmpty()) {
                    EXPECT_GE(std::fabs(ticks[i].Position - ticks[i - 1].Position), 10)
                        << ticks[i].Label.toStdString();
                }
            }
        }
    }
}

TEST(WorkPoints, ShiftedAndSortedByXKeepingTheOrderOfEqualX) {
    CurveTable table;
    testing::SetCurve(table, 4,
                      {{"1005", "1"}, {"1001", "2"}, {"1003", "3"}, {"1001", "4"}, {"1000", "5"}});
    DrawingValues values;
    values.XShift = 1000;
    values.YShift = 0.5;
    WorkPoints points = FillWorkPoints(table, 4, values);
    ASSERT_EQ(points.Count(), 5);
    EXPECT_EQ(points.X[1], 5);
    EXPECT_EQ(points.Y[1], 0.5);
    SortPointsByX(points);
    EXPECT_EQ(points.X, (std::vector<float>{0, 0, 1, 1, 3, 5}));
    EXPECT_EQ(points.Y, (std::vector<float>{0, 4.5, 1.5, 3.5, 2.5, 0.5}));
}

TEST(WorkPoints, DamagedCountReadsOnlyValidRows) {
    CurveTable table;
    testing::SetCurve(table, 1, {{"1", "1"}, {"2", "2"}, {"3", "3"}, {"4", "4"}});
    table(1, ColX, RowPointCount) = QStringLiteral("3.5");
    EXPECT_EQ(FillWorkPoints(table, 1, DrawingValues{}).Count(), 3);
    table(1, ColX, RowPointCount) = QStringLiteral("1e9");
    EXPECT_EQ(FillWorkPoints(table, 1, DrawingValues{}).Count(), MaxPoints);
}

// A count between 0 and 1 includes the slot without a point to draw, yet the
// range starts from its first point: the last included slot's first point
// starts it, and the other slots' points widen it.
TEST(WorkPoints, ACountBelowOneDrawsNoPointButItsFirstStartsTheRange) {
    CurveTable table;
    testing::SetCurve(table, 1, {{"1", "1"}, {"2", "2"}});
    testing::SetCurve(table, 2, {{"30", "70"}});
    table(2, ColX, RowPointCount) = QStringLiteral("0.5");
    RecordingSurface surface;
    const DrawingValues v = DrawGraph(table, {0, 0, 10}, surface);
    EXPECT_TRUE(v.Included[2]);
    EXPECT_EQ(FillWorkPoints(table, 2, v).Count(), 0);
    EXPECT_EQ(v.XMin, 1);
    EXPECT_EQ(v.XMax, 30);
    EXPECT_EQ(v.YMin, 1);
    EXPECT_EQ(v.YMax, 70);
}

TEST(WorkPoints, SortsNothingAndOnePoint) {
    WorkPoints none;
    SortPointsByX(none);
    EXPECT_EQ(none.Count(), 0);
    WorkPoints one;
    one.Resize(1);
    one.X[1] = 3;
    SortPointsByX(one);
    EXPECT_EQ(one.X[1], 3);
}

} // namespace
} // namespace kurvix

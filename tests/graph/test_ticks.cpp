// The axis lines, the power markers and units caption, and the label texts, on
// the recorded drawing.

#include "axes.h"
#include "draw_graph.h"
#include "graph_support.h"

#include <gtest/gtest.h>
#include <tuple>

namespace kurvix {
namespace {

using testing::OperationKind;
using testing::RecordedOperation;
using testing::RecordingSurface;
using testing::SurfaceProperties;
using Op = RecordedOperation;

std::vector<Op> LinesOf(const std::vector<Op>& ops) {
    std::vector<Op> lines;
    for (const Op& o : ops)
        if (o.What == OperationKind::Line) lines.push_back(o);
    return lines;
}

// The axis table with a = 511.66666 (X from -10 to 5) and b = 36 (F(X) negative only).
TEST(AxisLines, SixteenLinesInOrder) {
    CurveTable table;
    testing::SetCurve(table, 1, {{"-10", "-20"}, {"5", "-5"}});
    RecordingSurface surface;
    const DrawingValues v = DrawGraph(table, {1, 1, 10}, surface);
    ASSERT_FLOAT_EQ(v.XAxisPos, 511.66666f);
    ASSERT_EQ(v.YAxisPos, 36);
    const float a = v.XAxisPos, b = 36, W = 790, B = 476;
    struct Row {
        float X1, Y1, X2, Y2;
        Colour Ink;
    };
    const Row expected[16] = {
        {a + 1, 0, a + 1, B, AxisDark},
        {a, 0, a, B, AxisMiddle},
        {a - 1, 0, a - 1, B, AxisLight},
        {45, b + 1, W, b + 1, AxisDark},
        {45, b, W, b, AxisMiddle},
        {45, b - 1, W, b - 1, AxisLight},
        {W - 12, b + 3, W, b, AxisDark},
        {W - 12, b - 3, W, b, AxisLight},
        {W - 10, b - 2, W - 10, b + 2, AxisMiddle},
        {W - 10, b + 1, W - 3, b + 1, AxisDark},
        {W - 10, b - 1, W - 3, b - 1, AxisLight},
        {a + 3, 12, a, 0, AxisDark},
        {a - 3, 12, a, 0, AxisLight},
        {a + 1, 10, a + 1, 3, AxisDark},
        {a - 1, 10, a - 1, 3, AxisLight},
        {a + 2, 10, a - 2, 10, AxisMiddle},
    };
    const auto lines = LinesOf(surface.Operations);
    ASSERT_GE(lines.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        const Row& e = expected[i];
        const Op& o = lines[i];
        EXPECT_EQ(o.X1, e.X1) << "line " << i + 1;
        EXPECT_EQ(o.Y1, e.Y1) << "line " << i + 1;
        EXPECT_EQ(o.X2, e.X2) << "line " << i + 1;
        EXPECT_EQ(o.Y2, e.Y2) << "line " << i + 1;
        EXPECT_EQ(o.Ink, e.Ink) << "line " << i + 1;
        EXPECT_EQ(o.Properties.DrawWidth, 1);
        EXPECT_EQ(o.Properties.DrawStyle, 0);
    }
    // Everything before the axes: the picture is sized and cleared.
    ASSERT_GE(surface.Operations.size(), 2u);
    EXPECT_EQ(surface.Operations[0].What, OperationKind::Resize);
    EXPECT_EQ(surface.Operations[0].X1, 794);
    EXPECT_EQ(surface.Operations[0].Y1, 516);
    EXPECT_EQ(surface.Operations[1].What, OperationKind::Cls);
}

TEST(AxisLines, ADrawingStartsFromThePicturesInitialProperties) {
    CurveTable table;
    testing::SetCurve(table, 1, {{"0", "0"}, {"700", "440"}});
    RecordingSurface surface;
    surface.DrawStyle = 3;
    surface.DrawWidth = 3;
    surface.ForeColor = Rgb(255, 0, 0);
    surface.FontName = QStringLiteral("courier new");
    surface.FontSize = 20;
    DrawGraph(table, {1, 1, 10}, surface);
    const Op& first = LinesOf(surface.Operations).front();
    EXPECT_EQ(first.Properties, (SurfaceProperties{Black, Black, 1, 1, 0, "Ms sans serif", 8}));
    for (const Op& o : surface.Operations)
        if (o.What == OperationKind::Text) {
            EXPECT_EQ(o.Properties.FontName, QStringLiteral("Ms sans serif"));
            EXPECT_EQ(o.Properties.FontSize, 8);
            break;
        }
}

TEST(TicksAndLabels, DottedInTheTickColourWithGridLinesAcrossThePlot) {
    CurveTable table;
    testing::SetCurve(table, 1, {{"0", "0"}, {"700", "440"}});
    RecordingSurface surface;
    DrawGraph(table, {1, 1, 10}, surface);
    const auto lines = LinesOf(surface.Operations);
    // After the axes: first X tick at the origin, then the tick and grid of 80.
    const Op& tick0 = lines[16];
    EXPECT_EQ(tick0, (Op{OperationKind::Line,
                         45,
                         479,
                         45,
                         473,
                         0,
                         TickColour,
                         {},
                         {TickColour, 0, 1, 1, 2, "Ms sans serif", 8}}));
    const Op& grid80 = lines[18];
    EXPECT_EQ(grid80.X1, 125);
    EXPECT_EQ(grid80.Y1, 476);
    EXPECT_EQ(grid80.X2, 125);
    EXPECT_EQ(grid80.Y2, 36);
    EXPECT_EQ(grid80.Ink, GridColour);
    EXPECT_EQ(grid80.Properties.DrawStyle, 2);
    // A Y grid line runs from MarginX to the right end of the plot area.
    for (const Op& o : lines)
        if (o.Ink == GridColour && o.Y1 == o.Y2) {
            EXPECT_EQ(o.X1, 45);
            EXPECT_EQ(o.X2, 745);
            EXPECT_EQ(o.Y1, 436);
            break;
        }
}

// Caption and power markers: where they go and in which font, in order.
struct MarkerCase {
    const char* Name;
    std::vector<testing::PointTexts> Points;
    // Each black text: its text, corner and font.
    std::vector<std::tuple<const char*, float, float, const char*, double>> Texts;
    double EndFontSize;
};

std::ostream& operator<<(std::ostream& out, const MarkerCase& c) {
    return out << c.Name;
}

const MarkerCase MarkerCases[] = {
    // Y axis left: caption ends near the arrowhead; the X marker's font change to 7
    // points stays for the Y marker's "x10", which goes to the top of the Y axis.
    {"BothMarkersYAxisLeft",
     {{"0", "0"}, {"700", "440"}},
     {{"мм", 774, 444, "Ms sans serif", 8},
      {"x10", 756, 460, "Ms sans serif", 8},
      {"1", 774, 456, "Times new roman", 7},
      {"x10", 48, 20, "Ms sans serif", 7},
      {"1", 66, 16, "Times new roman", 7}},
     7},
    // Y axis at the right: caption and X marker near the left end of the X axis;
    // the X axis at the top puts the Y marker at the lower end of the Y axis.
    {"YAxisRightXAxisTop",
     {{"-700", "-0.5"}, {"-100", "-0.1"}},
     {{"мм", 29, 4, "Ms sans serif", 8},
      {"x10", 29, 20, "Ms sans serif", 8},
      {"1", 47, 16, "Times new roman", 7},
      {"x10", 712, 475, "Ms sans serif", 7},
      {"-1", 730, 471, "Times new roman", 7}},
     7},
    // No exponent on either axis: no markers, the font stays at 8 points.
    {"NoMarkers", {{"0", "0"}, {"10", "10"}}, {{"мм", 774, 444, "Ms sans serif", 8}}, 8},
};

class CaptionAndMarkers : public ::testing::TestWithParam<MarkerCase> {};

TEST_P(CaptionAndMarkers, PlacedAndFontsLeftInForce) {
    CurveTable table;
    testing::SetCurve(table, 1, GetParam().Points, QStringLiteral("мм"));
    RecordingSurface surface;
    DrawGraphBackground(table, {0, 0, 10}, surface);
    const auto texts = testing::BlackTexts(surface.Operations);
    const auto& expected = GetParam().Texts;
    ASSERT_EQ(texts.size(), expected.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto& [text, x, y, font, size] = expected[i];
        EXPECT_EQ(texts[i].Text, QString::fromUtf8(text)) << i;
        EXPECT_EQ(texts[i].X1, x) << i;
        EXPECT_EQ(texts[i].Y1, y) << i;
        EXPECT_EQ(texts[i].Properties.FontName, QString::fromUtf8(font)) << i;
        EXPECT_EQ(texts[i].Properties.FontSize, size) << i;
    }
    EXPECT_EQ(surface.FontName, QStringLiteral("Ms sans serif"));
    EXPECT_EQ(surface.FontSize, GetParam().EndFontSize);
    EXPECT_EQ(surface.DrawStyle, 0);
    EXPECT_EQ(surface.ForeColor, Black);
}

INSTANTIATE_TEST_SUITE_P(Graph, CaptionAndMarkers, ::testing::ValuesIn(MarkerCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(LabelText, FifteenDigitsBlankForNonNegativeAndTheSeparator) {
    struct Row {
        double Value;
        const char* Separator;
        const char* Text;
    };
    const Row rows[] = {
        {5, ".", " 5"},
        {-3, ".", "-3"},
        {0, ".", " 0"},
        {-0.0, ".", " 0"},
        {0.125, ".", " 0.125"},
        {-0.5, ",", "-0,5"},
        {1.5, ",", " 1,5"},
        {1.0 / 3, ".", " 0.333333333333333"},
        {1000.0000000000001, ".", " 1000"},
        {0.1 + 0.2, ".", " 0.3"},
        {123456789012345678.0, ".", " 1.23456789012346E+17"},
        {1e-7, ",", " 1E-07"},
        {10004, ".", " 10004"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(LabelText(r.Value, QString::fromLatin1(r.Separator)).toStdString(), r.Text)
            << r.Value;
}

TEST(LabelText, RoundTo5HalvesToEven) {
    EXPECT_EQ(RoundTo5(15.0000019999), 15);
    EXPECT_EQ(RoundTo5(-2.5e-5), -2e-5);
    EXPECT_EQ(RoundTo5(0.375), 0.375);
    EXPECT_EQ(RoundTo5(-1.000004), -1);
    EXPECT_EQ(RoundTo5(1e300), 1e300);
}

TEST(LabelText, TheLocaleGivesTheDecimalSeparator) {
    CurveTable table;
    testing::SetCurve(table, 1, {{"2", "3"}});
    RecordingSurface surface;
    DrawGraph(table, {0, 0, 10}, surface, QLocale(QLocale::Russian, QLocale::Russia));
    const QString labels = testing::JoinedLabels(testing::TicksOf(surface.Operations), true);
    EXPECT_TRUE(labels.startsWith(QStringLiteral(" 0| 0,125| 0,25|"))) << labels.toStdString();
}

} // namespace
} // namespace kurvix

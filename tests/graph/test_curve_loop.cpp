/*
 * Checks the legend, the point markers and the cutting of long texts, mostly through recorded
 * operations. A test fills a table with SetCurve, draws it through CurveOperations or DrawGraph,
 * and picks the operations of interest with Of or SampleLines. The last test draws on a raster
 * surface instead and probes pixels.
 */
#include "curve_loop.h"
#include "draw_graph.h"
#include "graph_support.h"
#include "raster_surface.h"

#include <gtest/gtest.h>

namespace kurvix {
namespace {

using testing::OperationKind;
using testing::RecordedOperation;
using testing::RecordingSurface;
using testing::SetCurve;

// The operations of the curve loop alone, run on the values a whole drawing computed.
std::vector<RecordedOperation> CurveOperations(const CurveTable& table) {
    RecordingSurface whole;
    DrawingValues values = DrawGraph(table, {}, whole);
    // The whole drawing has already counted its legend entries into the values. Without the reset
    // the second run would not place its entries from the first legend cell.
    values.LegendCount = 0;
    RecordingSurface curves;
    curves.Resize(PictureWidth, PictureHeight);
    DrawCurves(table, values, curves);
    return curves.Operations;
}

// Keeps the drawing order, which the tests rely on when they index the result.
std::vector<RecordedOperation> Of(const std::vector<RecordedOperation>& ops, OperationKind kind) {
    std::vector<RecordedOperation> out;
    for (const auto& op : ops)
        if (op.What == kind) out.push_back(op);
    return out;
}

// The legend's sample lines: the lines drawn on the legend rows.
std::vector<RecordedOperation> SampleLines(const std::vector<RecordedOperation>& ops) {
    std::vector<RecordedOperation> out;
    // The two legend rows have their samples at y = 494 and 505. The length limit of 24 keeps
    // longer horizontal lines on those rows out. A dashed sample counts as two lines, 0 to 8 and
    // 16 to 24.
    for (const auto& op : Of(ops, OperationKind::Line))
        if (op.Y1 == op.Y2 && (op.Y1 == 494 || op.Y1 == 505) && op.X2 - op.X1 <= 24 && op.X1 < 790)
            out.push_back(op);
    return out;
}

// Cells are 158 pixels apart, so slots 2, 5 and 9 take the first three cells with texts at 25, 25
// + 158 = 183 and 25 + 316 = 341. Placing by slot number would leave gaps.
TEST(CurveLoopTest, LegendCellsFollowTheIncludedCurvesNotTheSlots) {
    CurveTable table;
    for (int slot : {2, 5, 9}) {
        SetCurve(table, slot, {{"1", "1"}, {"2", "3"}});
        table(slot, ColX, RowName) = QString("Кривая №%1").arg(slot);
    }
    table(5, ColX, RowYUnits) = "м";
    table(9, ColX, RowYUnits) = "  ";
    const auto texts = Of(CurveOperations(table), OperationKind::Text);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].X1, 25);
    EXPECT_EQ(texts[1].X1, 183);
    EXPECT_EQ(texts[2].X1, 341);
    for (const auto& t : texts) {
        EXPECT_EQ(t.Y1, 486);
        EXPECT_EQ(t.Properties.FontName, "courier new");
        EXPECT_EQ(t.Properties.FontSize, 9);
        EXPECT_EQ(t.Ink, Black);
    }
    EXPECT_EQ(texts[1].Text, "Кривая №5,м");
    EXPECT_EQ(texts[2].Text.right(2), "  "); // blank units: no comma, blanks kept
    EXPECT_FALSE(texts[2].Text.contains(','));
}

// Texts longer than the picture can show are cut before they are drawn: a
// caption is placed by its shown length, and a character is never split.
TEST(CurveLoopTest, HugeTextsAreCutToWhatCanShow) {
    CurveTable table;
    SetCurve(table, 1, {{"1", "1"}, {"2", "3"}});
    SetCurve(table, 2, {{"1", "1"}, {"2", "3"}}, QString(3'000'000, u'Ж')); // the caption's
    table(1, ColX, RowName) = QString(5'000'000, u'ш');
    const QString emoji = QString::fromUtf8("\xF0\x9F\x93\x88");
    // The emoji is two UTF-16 units, a surrogate pair, that straddles the limit: its first half
    // would be the last unit allowed. The cut therefore drops both halves, and the text expected
    // below is one unit shorter than MaxShownText.
    table(2, ColX, RowName) = QString(MaxShownText - 1, u'a') + emoji + "tail";
    RecordingSurface surface;
    DrawGraph(table, {}, surface);
    const auto texts = Of(surface.Operations, OperationKind::Text);
    for (const auto& t : texts)
        EXPECT_LE(t.Text.size(), MaxShownText);
    const auto text = [&](const QString& start) {
        for (const auto& t : texts)
            if (t.Text.startsWith(start)) return t;
        // With no match an empty operation comes back, so the comparisons below fail with a
        // message.
        return RecordedOperation{};
    };
    EXPECT_EQ(text("шш").Text, QString(MaxShownText, u'ш'));
    EXPECT_EQ(text("aa").Text, QString(MaxShownText - 1, u'a'));
    const RecordedOperation caption = text("ЖЖ");
    EXPECT_EQ(caption.Text, QString(MaxShownText, u'Ж'));
    // The caption ends at the right edge, counted as 8 pixels per character. Had the uncut
    // 3,000,000 characters been used for placing, it would start far left of the picture.
    EXPECT_EQ(caption.X1, float(SurfaceWidth - 8 * MaxShownText));
    EXPECT_EQ(table(1, ColX, RowName).size(), 5'000'000); // the curve keeps the whole text
}

// A row holds five entries. The fifth sample starts at 4 * 158 = 632, and the sixth returns to the
// left edge 11 pixels lower: text from 486 to 497, sample from 494 to 505.
TEST(CurveLoopTest, TheSixthEntryStartsTheSecondRow) {
    CurveTable table;
    for (int slot = 1; slot <= 6; ++slot)
        SetCurve(table, slot, {{"1", "1"}});
    const auto ops = CurveOperations(table);
    const auto texts = Of(ops, OperationKind::Text);
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[5].X1, 25);
    EXPECT_EQ(texts[5].Y1, 497);
    const auto samples = SampleLines(ops);
    ASSERT_EQ(samples.size(), 6u);
    EXPECT_EQ(samples[5].X1, 0);
    EXPECT_EQ(samples[5].X2, 24);
    EXPECT_EQ(samples[5].Y1, 505);
    EXPECT_EQ(samples[4].X1, 632);
}

// Style counts only for a broken line (RowPolyline 1), and a dashed or dotted one is drawn at
// width 1 whatever its thickness says. Dashes are made of two separate solid lines, hence
// DrawStyle 0 there, while dots use DrawStyle 2. A smooth curve keeps its thickness and stays
// solid, and thickness 7 falls back to 1.
TEST(CurveLoopTest, LegendSamplesTakeTheCurvesWidthAndStyle) {
    struct Case {
        const char* Name;
        const char* Polyline;
        const char* Style;
        const char* Thickness;
        std::vector<std::pair<float, float>> Pieces;
        int Width, DrawStyle;
    };
    const Case cases[] = {
        {"dashed broken line: two solid pieces", " 1", "2", "3", {{0, 8}, {16, 24}}, 1, 0},
        {"dotted broken line", " 1", "3", "2", {{0, 24}}, 1, 2},
        {"solid broken line keeps its width", " 1", "1", "3", {{0, 24}}, 3, 0},
        {"smooth curve ignores the style", " 0", "3", "3", {{0, 24}}, 3, 0},
        {"damaged thickness draws one pixel", " 0", "", "7", {{0, 24}}, 1, 0},
    };
    for (const Case& c : cases) {
        // A fresh table for each case, so no setting carries over from the one before.
        CurveTable table;
        SetCurve(table, 1, {{"1", "1"}, {"2", "2"}});
        table(1, ColX, RowPolyline) = c.Polyline;
        table(1, ColX, RowLineStyle) = c.Style;
        table(1, ColX, RowThickness) = c.Thickness;
        table(1, ColX, RowColour) = "255";
        const auto samples = SampleLines(CurveOperations(table));
        ASSERT_EQ(samples.size(), c.Pieces.size()) << c.Name;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            EXPECT_EQ(samples[i].X1, c.Pieces[i].first) << c.Name;
            EXPECT_EQ(samples[i].X2, c.Pieces[i].second) << c.Name;
            EXPECT_EQ(samples[i].Ink, 255) << c.Name;
            EXPECT_EQ(samples[i].Properties.DrawWidth, c.Width) << c.Name;
            EXPECT_EQ(samples[i].Properties.DrawStyle, c.DrawStyle) << c.Name;
        }
    }
}

TEST(CurveLoopTest, MarkersFollowTheSortedPointsUnlessSwitchedOff) {
    CurveTable table;
    // Entered in the order 3, 1, 2, so increasing circle positions show that the points were
    // sorted by X before drawing.
    SetCurve(table, 1, {{"3", "1"}, {"1", "2"}, {"2", "3"}});
    table(1, ColX, RowColour) = " 38400";
    auto circles = Of(CurveOperations(table), OperationKind::Circle);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_LT(circles[0].X1, circles[1].X1);
    EXPECT_LT(circles[1].X1, circles[2].X1);
    for (const auto& c : circles) {
        EXPECT_EQ(c.Radius, 2);
        EXPECT_EQ(c.Ink, Rgb(100, 100, 100));
        EXPECT_EQ(c.Properties.FillStyle, 0);
        EXPECT_EQ(c.Properties.FillColor, 38400);
        EXPECT_EQ(c.Properties.DrawWidth, 1);
    }
    table(1, ColX, RowNoMarkers) = " 1";
    EXPECT_TRUE(Of(CurveOperations(table), OperationKind::Circle).empty());
}

// The legend text is printed in courier new, so finding the other font afterwards shows that the
// surface was put back. One point gives no segment to draw, yet it still counts as a legend entry.
TEST(CurveLoopTest, OnePointCurveHasItsMarkerAndEntryAndResetsTheSurface) {
    CurveTable table;
    SetCurve(table, 4, {{"2", "3"}});
    RecordingSurface surface;
    const DrawingValues values = DrawGraph(table, {}, surface);
    EXPECT_EQ(values.LegendCount, 1);
    EXPECT_EQ(Of(surface.Operations, OperationKind::Circle).size(), 1u);
    EXPECT_EQ(surface.FontName, "Ms sans serif");
    EXPECT_EQ(surface.FontSize, 9);
    EXPECT_EQ(surface.DrawWidth, 1);
    EXPECT_EQ(surface.DrawStyle, 0);
}

TEST(CurveLoopTest, MarkerOfThePointLiesOnItsPixel) {
    CurveTable table;
    SetCurve(table, 1, {{"0", "0"}, {"700", "440"}});
    // 38400 is 150 * 256, which is green 150 with no red or blue. Green is the middle byte both
    // here and in a QRgb, so the pixel below reads 0x009600.
    table(1, ColX, RowColour) = " 38400";
    RasterSurface surface;
    DrawGraph(table, {0, 0, 0}, surface);
    const QImage& image = surface.Image();
    // (700, 440) maps to column 745, row 36; the marker's 3 x 3 core is the curve's colour.
    EXPECT_EQ(image.pixel(745, 36) & 0xFFFFFF, 0x009600u);
    // Two rows above the centre, which is the marker's radius.
    EXPECT_EQ(image.pixel(745, 34) & 0xFFFFFF, 0x646464u); // its outline
}

} // namespace
} // namespace kurvix

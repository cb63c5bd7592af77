// Pixel probes on the raster surface: line ends, dash patterns, pen widths, the
// axis shades, the dotted grid, an arrowhead, and text by its top-left corner.

#include "draw_graph.h"
#include "graph_support.h"
#include "raster_surface.h"

#include <QFontInfo>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

bool Inked(const QImage& image, int x, int y) {
    return image.pixel(x, y) != qRgb(255, 255, 255);
}

// The row's pixels x0 .. x1 as '#' (drawn) and '.' (background).
std::string RowPattern(const QImage& image, int y, int x0, int x1) {
    std::string s;
    for (int x = x0; x <= x1; ++x)
        s += Inked(image, x, y) ? '#' : '.';
    return s;
}

std::string ColumnPattern(const QImage& image, int x, int y0, int y1) {
    std::string s;
    for (int y = y0; y <= y1; ++y)
        s += Inked(image, x, y) ? '#' : '.';
    return s;
}

TEST(RasterSurface, LineCoversItsFirstPixelAndLeavesOutItsLast) {
    RasterSurface s(40, 40);
    s.Line(5, 2, 10, 2);              // rightwards
    s.Line(10, 4, 5, 4);              // leftwards
    s.Line(2, 5, 2, 10);              // downwards
    s.Line(4, 10, 4, 5);              // upwards
    s.Line(20, 20, 20, 20);           // zero length: nothing, as a line-to leaves it
    s.Line(5.4f, 30.6f, 9.5f, 30.5f); // rounded to (5, 31) - (10, 30)... halves to even
    const QImage& image = s.Image();
    EXPECT_EQ(RowPattern(image, 2, 4, 11), ".#####..");
    EXPECT_EQ(RowPattern(image, 4, 4, 11), "..#####.");
    EXPECT_EQ(ColumnPattern(image, 2, 4, 11), ".#####..");
    EXPECT_EQ(ColumnPattern(image, 4, 4, 11), "..#####.");
    EXPECT_FALSE(Inked(image, 20, 20));
    EXPECT_TRUE(Inked(image, 5, 31));
    EXPECT_EQ(s.CurrentX, 9.5f);
    EXPECT_EQ(s.CurrentY, 30.5f);
}

TEST(RasterSurface, DashPatternsAtWidthOne) {
    const std::pair<int, const char*> styles[] = {
        {0, "########################################"},
        {1, "##################......################"},
        {2, "###...###...###...###...###...###...###."},
        {3, "#########......###......#########......#"},
        {4, "#########...###...###...#########...###."},
    };
    for (const auto& [style, pattern] : styles) {
        RasterSurface s(60, 10);
        s.DrawStyle = style;
        s.Line(50, 5, 10, 5); // drawn leftwards: the pattern starts at x = 50
        std::string drawn = RowPattern(s.Image(), 5, 11, 50);
        std::reverse(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, pattern) << "style " << style;
        EXPECT_FALSE(Inked(s.Image(), 10, 5));
    }
}

TEST(RasterSurface, WidePensAreSolidAndCentredOnTheLine) {
    for (int width : {2, 3}) {
        RasterSurface s(40, 40);
        s.DrawWidth = width;
        s.DrawStyle = 2; // ignored at widths above 1
        s.Line(5, 20, 30, 20);
        const QImage& image = s.Image();
        EXPECT_EQ(ColumnPattern(image, 15, 17, 23), width == 2 ? "..##..." : "..###..");
        EXPECT_EQ(RowPattern(image, 20, 10, 25), std::string(16, '#'));
    }
}

TEST(RasterSurface, PointCircleAndColours) {
    RasterSurface s(30, 30);
    s.ForeColor = Rgb(10, 20, 30);
    s.PSet(3, 4);
    s.FillStyle = 0;
    s.FillColor = Rgb(0, 150, 0);
    s.Circle(15, 15, 2, Rgb(100, 100, 100));
    const QImage& image = s.Image();
    EXPECT_EQ(image.pixel(3, 4), qRgb(10, 20, 30));
    EXPECT_EQ(s.CurrentX, 3);
    // A 5 x 5 disc without corners: outline around a 3 x 3 fill.
    EXPECT_EQ(image.pixel(15, 15), qRgb(0, 150, 0));
    EXPECT_EQ(image.pixel(14, 16), qRgb(0, 150, 0));
    EXPECT_EQ(image.pixel(15, 13), qRgb(100, 100, 100));
    EXPECT_EQ(image.pixel(17, 15), qRgb(100, 100, 100));
    EXPECT_FALSE(Inked(image, 13, 13));
    EXPECT_FALSE(Inked(image, 15, 12));
}

TEST(RasterSurface, FarAndInvalidCoordinatesAreQuiet) {
    RasterSurface s(30, 30);
    s.Line(-1e30f, 10, 1e30f, 10);
    s.Line(NAN, 0, 5, 5);
    s.PSet(INFINITY, 3);
    s.CurrentX = 1e20f;
    s.Print(QStringLiteral("far"));
    EXPECT_EQ(RowPattern(s.Image(), 10, 0, 29), std::string(30, '#'));
    RasterSurface empty;
    empty.Line(0, 0, 5, 5);
    empty.Print(QStringLiteral("x"));
    EXPECT_TRUE(empty.Image().isNull());
}

// Qt warns when a paint device goes while a painter is still active on it: the
// surface must end its painting (and flush the lines it gathers) first.
QStringList Warnings;
void KeepWarning(QtMsgType, const QMessageLogContext&, const QString& message) {
    Warnings << message;
}

TEST(RasterSurface, DestroyedWhilePainting) {
    Warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(KeepWarning);
    for (int width : {1, 2}) {
        RasterSurface s(50, 50);
        s.DrawWidth = width;
        s.Line(0, 0, 40, 40);
        s.Print(QStringLiteral("Ж"));
        s.Line(0, 40, 40, 0); // still gathered when the surface goes
    }
    qInstallMessageHandler(previous);
    EXPECT_TRUE(Warnings.isEmpty()) << Warnings.join('\n').toStdString();
}

TEST(RasterSurface, FontsMapToInstalledFacesAt96Dpi) {
    struct Row {
        const char* Name;
        double Size;
        const char* Family;
        int Pixels;
    };
    const Row rows[] = {
        {"Ms sans serif", 8, "Liberation Sans", 11},
        {"MS Sans Serif", 9, "Liberation Sans", 12},
        {"courier new", 9, "Liberation Mono", 12},
        {"Times new roman", 7, "Liberation Serif", 9},
    };
    RasterSurface s(10, 10);
    for (const Row& r : rows) {
        QImage image = s.Image();
        QPainter painter(&image);
        painter.setFont(SurfaceFont(QString::fromLatin1(r.Name), r.Size));
        EXPECT_EQ(painter.fontInfo().family().toStdString(), r.Family) << r.Name;
        EXPECT_EQ(painter.fontInfo().pixelSize(), r.Pixels) << r.Name;
    }
}

TEST(RasterSurface, TextHangsFromItsTopLeftCornerWithCyrillic) {
    RasterSurface s(200, 60);
    s.ForeColor = Rgb(0, 0, 200);
    s.CurrentX = 20;
    s.CurrentY = 10;
    s.Print(QStringLiteral("ЖЁлтый"));
    const QImage& image = s.Image();
    int top = 99, left = 999, bottom = -1, inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Inked(image, x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                ++inked;
                // Black and white text: every inked pixel has the colour.
                EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 200));
            }
    EXPECT_GT(inked, 30);
    EXPECT_GE(top, 10); // nothing above the corner ("Ё"'s dots reach near it)
    EXPECT_LE(top, 12);
    EXPECT_GE(left, 20);
    EXPECT_LE(left, 21);
    EXPECT_LE(bottom, 10 + 11 + 3); // one 11-pixel line of text
    for (QChar c : QStringLiteral("ЖЁлтый"))
        EXPECT_TRUE(QFontMetrics(SurfaceFont(QStringLiteral("Ms sans serif"), 8)).inFont(c));
}

// The axes of the 0 .. 700 by 0 .. 440 graph: Y axis at column 45, X axis at row 476.
class GraphPixels : public ::testing::Test {
protected:
    void SetUp() override {
        testing::SetCurve(Table, 1, {{"0", "0"}, {"700", "440"}});
        DrawGraphBackground(Table, {1, 1, 10}, Surface, QLocale::c());
    }
    QRgb At(int x, int y) { return Surface.Image().pixel(x, y); }
    CurveTable Table;
    RasterSurface Surface;
};

TEST_F(GraphPixels, ThreeShadesOfEachAxis) {
    ASSERT_EQ(Surface.Width(), 794);
    ASSERT_EQ(Surface.Height(), 516);
    EXPECT_EQ(At(46, 100), qRgb(70, 70, 70));
    EXPECT_EQ(At(45, 100), qRgb(140, 140, 140));
    EXPECT_EQ(At(44, 100), qRgb(200, 200, 200));
    EXPECT_EQ(At(300, 477), qRgb(70, 70, 70));
    EXPECT_EQ(At(300, 476), qRgb(140, 140, 140));
    EXPECT_EQ(At(300, 475), qRgb(200, 200, 200));
    EXPECT_EQ(At(43, 100), qRgb(255, 255, 255));
    EXPECT_EQ(At(300, 478), qRgb(255, 255, 255));
    // The vertical axis leaves out its last row, 476; the horizontal axis starts at
    // MarginX and leaves out its last column, 790.
    EXPECT_EQ(At(44, 475), qRgb(200, 200, 200));
    EXPECT_EQ(At(44, 476), qRgb(255, 255, 255));
    EXPECT_EQ(At(45, 477), qRgb(100, 100, 180)); // the dotted tick at 0 over the axis
    EXPECT_EQ(At(790, 476), qRgb(255, 255, 255));
}

TEST_F(GraphPixels, DottedGridLineFromTheBottomUp) {
    // X grid line of 80 at column 125, drawn from row 476 upwards: 3 on, 3 off.
    std::string pattern;
    for (int y = 476; y >= 440; --y)
        pattern += At(125, y) == qRgb(150, 150, 150) ? '#' : '.';
    EXPECT_EQ(pattern, "###...###...###...###...###...###...#");
    EXPECT_EQ(At(125, 470), qRgb(150, 150, 150));
    EXPECT_EQ(At(125, 467), qRgb(255, 255, 255));
    // The grid line of 160 ends at row 37; its last pixel, 36, is left out (the
    // dotted Y grid line of 440 along row 36 is off at that column).
    EXPECT_EQ(At(205, 37), qRgb(150, 150, 150));
    EXPECT_EQ(At(205, 36), qRgb(255, 255, 255));
    // The dotted tick below the axis, in the tick colour.
    EXPECT_EQ(At(125, 479), qRgb(100, 100, 180));
    EXPECT_EQ(At(125, 477), qRgb(100, 100, 180));
}

TEST_F(GraphPixels, Arrowheads) {
    // Right end: the middle stroke at column 780, the dark and light bars beside it.
    EXPECT_EQ(At(780, 474), qRgb(140, 140, 140));
    EXPECT_EQ(At(783, 477), qRgb(70, 70, 70));
    EXPECT_EQ(At(783, 475), qRgb(200, 200, 200));
    EXPECT_EQ(At(786, 476), qRgb(140, 140, 140));
    // Top end: the cross bar at row 10 drawn leftwards from a + 2 to a - 2 covers
    // columns 47 .. 44 and leaves out 43.
    EXPECT_EQ(RowPattern(Surface.Image(), 10, 44, 47), "####");
    for (int x = 44; x <= 47; ++x)
        EXPECT_EQ(At(x, 10), qRgb(140, 140, 140)) << x;
    EXPECT_NE(At(43, 10), qRgb(140, 140, 140));
    // The dark and light diagonals meet at the tip, which is left out.
    EXPECT_EQ(At(48, 12), qRgb(70, 70, 70));
    EXPECT_EQ(At(42, 12), qRgb(200, 200, 200));
    EXPECT_EQ(At(45, 0), qRgb(140, 140, 140)); // the middle axis line reaches row 0
}

TEST_F(GraphPixels, ImageCopiesDoNotChangeWithLaterDrawing) {
    const QImage before = Surface.Image();
    Surface.Line(300, 200, 310, 200, Rgb(255, 0, 0));
    EXPECT_EQ(before.pixel(305, 200), qRgb(255, 255, 255));
    EXPECT_EQ(At(305, 200), qRgb(255, 0, 0));
}

} // namespace
} // namespace kurvix

// The SVG and PDF pictures of the renderer: compact (one path for a run of a
// curve's lines), well formed, and rasterising to the pixels of the PNG.
#include "all_curves_file.h"
#include "draw_graph.h"
#include "graph_picture.h"
#include "plot_command.h"
#include "startup.h"
#include "vector_surface.h"

#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QSvgGenerator>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace kurvix {
namespace {

struct CurveStyle {
    int Thickness, LineStyle; // RowLineStyle 1 solid .. 4 dash-dot
    bool Polyline, Markers;
};

// Ten colours far apart, none a grey, whose blends with white come near no other.
constexpr QRgb Palette[] = {
    qRgb(255, 0, 0),   qRgb(0, 150, 0),   qRgb(0, 0, 255),  qRgb(255, 0, 255), qRgb(0, 170, 170),
    qRgb(255, 128, 0), qRgb(128, 0, 128), qRgb(128, 64, 0), qRgb(0, 90, 255),  qRgb(200, 200, 0)};

QString Colour(int k) {
    const QRgb c = Palette[k - 1];
    return QString::number(qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c));
}

// Ten curves of 1000 wavy points each, one of the styles each, cycling.
QString WriteCurves(const QTemporaryDir& dir, const QString& name,
                    const std::vector<CurveStyle>& styles) {
    QByteArray text;
    for (int k = 1; k <= 10; ++k) {
        const CurveStyle& s = styles[(k - 1) % styles.size()];
        text +=
            QString("\" 1000\",\"c%1\",\"\",\"\",\" 0\",\"%2\",\" %3\",\"%4\",\"%5\",\"%6\"\r\n")
                .arg(k)
                .arg(s.Markers ? " 0" : " 1")
                .arg(Colour(k))
                .arg(s.Thickness)
                .arg(s.Polyline ? 1 : 0)
                .arg(s.LineStyle)
                .toLatin1();
        for (int i = 1; i <= 1000; ++i)
            text += QString("\"%1\",\"%2\"\r\n")
                        .arg(i * 0.01, 0, 'g', 15)
                        .arg(k * 10 + 5 * std::sin(i * 0.013 * k), 0, 'g', 15)
                        .toLatin1();
    }
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return path;
}

struct Plot {
    ProgramState State;
    bool Ready = false;
};

void Load(Plot& plot, const QString& file) {
    StartEditor(plot.State);
    plot.Ready = LoadAllCurvesFile(plot.State, file) == FileResult::Done && PreparePlot(plot.State);
}

// The SVG of the drawing with each thin line an element of its own, as the
// vector surface drew before it joined them.
class SeparateLinesSurface : public VectorSurface {
public:
    using VectorSurface::VectorSurface;

protected:
    bool JoinsThinLines() const override { return false; }
};

void WriteSeparateLinesSvg(const Plot& plot, const QString& out) {
    QSvgGenerator svg;
    svg.setFileName(out);
    svg.setSize(QSize(PictureWidth, PictureHeight));
    svg.setViewBox(QRect(0, 0, PictureWidth, PictureHeight));
    svg.setResolution(96);
    SeparateLinesSurface surface(svg);
    DrawGraph(plot.State.Table, ZoomOf(plot.State), surface);
}

// The stroked elements of an SVG by their stroke colour; empty, with a
// failure, when the XML does not parse.
std::map<QString, int> StrokedElements(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    std::map<QString, int> count;
    std::vector<QString> strokes{"none"};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView stroke = xml.attributes().value("stroke");
            strokes.push_back(stroke.isEmpty() ? strokes.back() : stroke.toString());
            if (xml.name() == u"path" || xml.name() == u"polyline" || xml.name() == u"line")
                ++count[strokes.back()];
        } else if (xml.isEndElement()) {
            strokes.pop_back();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return xml.hasError() ? std::map<QString, int>{} : count;
}

// Qt's SVG renderer draws antialiased.
QImage RasteriseSvg(const QString& path) {
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(path);
    EXPECT_TRUE(renderer.isValid());
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

// The PDF at 96 dpi through poppler, with its complaints about the file.
QImage RasterisePdf(const QString& path, QString* complaints) {
    QProcess render;
    render.start("pdftoppm",
                 {"-r", "96", "-scale-to-x", QString::number(PictureWidth), "-scale-to-y",
                  QString::number(PictureHeight), "-png", "-singlefile", path, path + "-page"});
    EXPECT_TRUE(render.waitForFinished(30000));
    EXPECT_EQ(render.exitCode(), 0);
    *complaints = QString::fromLocal8Bit(render.readAllStandardError());
    return QImage(path + "-page.png").convertToFormat(QImage::Format_RGB32);
}

// How far a pixel is from white, 0 .. 1, relative to how far the colour is.
double Ink(QRgb pixel, QRgb colour) {
    const double full = 3 * 255 - qRed(colour) - qGreen(colour) - qBlue(colour);
    const double ink = 3 * 255 - qRed(pixel) - qGreen(pixel) - qBlue(pixel);
    return full > 0 ? ink / full : 0;
}

struct Comparison {
    int CurvePixels = 0; // pixels of the curves' colours in the PNG
    int Missing = 0;     // of those, pixels the raster leaves nearly white
    int Extra = 0;       // raster pixels in a curve's colour with no such PNG pixel near
};

int ColourDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Compares the curves of a rasterised picture with the PNG's, allowing for
// antialiasing, which may move a line's ink by up to a pixel: a curve pixel of
// the PNG must carry at least a quarter of its colour in the raster, there or
// at a side neighbour; and a raster pixel of a curve's colour (within a tenth)
// must have that colour in the PNG within one pixel.
Comparison CompareCurves(const QImage& png, const QImage& raster) {
    Comparison c;
    auto near = [&](int x, int y, QRgb colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (png.valid(x + dx, y + dy) && png.pixel(x + dx, y + dy) == colour) return true;
        return false;
    };
    auto inked = [&](int x, int y, QRgb colour) {
        for (const QPoint p :
             {QPoint(x, y), QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)})
            if (raster.valid(p) && Ink(raster.pixel(p), colour) >= 0.25) return true;
        return false;
    };
    for (int y = 0; y < png.height(); ++y)
        for (int x = 0; x < png.width(); ++x) {
            const QRgb ours = png.pixel(x, y), theirs = raster.pixel(x, y);
            for (QRgb colour : Palette) {
                if (ours == colour) {
                    ++c.CurvePixels;
                    if (!inked(x, y, colour)) ++c.Missing;
                }
                if (ColourDistance(theirs, colour) < 26 && !near(x, y, colour)) ++c.Extra;
            }
        }
    return c;
}

TEST(VectorOutputTest, ACurveRunIsOneElement) {
    QTemporaryDir dir;
    Plot plot;
    Load(plot, WriteCurves(dir, "thin.cva", {{1, 1, true, false}}));
    ASSERT_TRUE(plot.Ready);
    const QString svg = dir.filePath("thin.svg");
    ASSERT_TRUE(DrawGraphInto(svg, plot.State.Table, ZoomOf(plot.State)));
    const std::map<QString, int> elements = StrokedElements(svg);
    for (QRgb colour : Palette) {
        // The curve's line and its legend sample.
        const QString name = QColor(colour).name();
        EXPECT_LE(elements.count(name) ? elements.at(name) : 0, 2) << name.toStdString();
        EXPECT_GE(elements.count(name) ? elements.at(name) : 0, 1) << name.toStdString();
    }
    int total = 0;
    for (const auto& [stroke, n] : elements)
        total += n;
    EXPECT_LT(total, 200); // the axes, ticks and grid included
}

// Every kind of line: thin solid, dashed, dotted and dash-dot broken lines,
// wide broken and smooth lines, with and without markers.
const std::vector<CurveStyle> EveryKind = {
    {1, 1, true, false}, {1, 2, true, false}, {1, 3, true, true},   {1, 4, true, false},
    {2, 1, true, false}, {3, 1, true, true},  {1, 1, false, false}, {2, 1, false, true},
};

TEST(VectorOutputTest, JoinedLinesRasteriseAsTheSeparateOnes) {
    QTemporaryDir dir;
    Plot plot;
    Load(plot, WriteCurves(dir, "kinds.cva", EveryKind));
    ASSERT_TRUE(plot.Ready);
    const QString joined = dir.filePath("joined.svg"), separate = dir.filePath("separate.svg");
    ASSERT_TRUE(DrawGraphInto(joined, plot.State.Table, ZoomOf(plot.State)));
    WriteSeparateLinesSvg(plot, separate);
    // Antialiasing composes overlapping lines differently from one path: a
    // pixel may differ by up to a quarter of the full range.
    const QImage a = RasteriseSvg(joined), b = RasteriseSvg(separate);
    int differ = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (ColourDistance(a.pixel(x, y), b.pixel(x, y)) > 64) ++differ;
    EXPECT_EQ(differ, 0);
}

TEST(VectorOutputTest, SvgAndPdfRasteriseToThePng) {
    QTemporaryDir dir;
    Plot plot;
    Load(plot, WriteCurves(dir, "kinds.cva", EveryKind));
    ASSERT_TRUE(plot.Ready);
    const auto zoom = ZoomOf(plot.State);
    const QString png = dir.filePath("g.png"), svg = dir.filePath("g.svg"),
                  pdf = dir.filePath("g.pdf");
    ASSERT_TRUE(DrawGraphInto(png, plot.State.Table, zoom));
    ASSERT_TRUE(DrawGraphInto(svg, plot.State.Table, zoom));
    ASSERT_TRUE(DrawGraphInto(pdf, plot.State.Table, zoom));
    const QImage picture = QImage(png).convertToFormat(QImage::Format_RGB32);
    QString complaints;
    const QImage pdfPicture = RasterisePdf(pdf, &complaints);
    EXPECT_EQ(complaints, "");
    ASSERT_EQ(pdfPicture.size(), picture.size());
    const struct {
        const char* Name;
        QImage Raster;
    } rasters[] = {{"svg", RasteriseSvg(svg)}, {"pdf", pdfPicture}};
    for (const auto& r : rasters) {
        const Comparison c = CompareCurves(picture, r.Raster);
        EXPECT_GT(c.CurvePixels, 5000);
        EXPECT_LE(c.Missing, c.CurvePixels / 200)
            << r.Name << ": " << c.Missing << " of " << c.CurvePixels;
        EXPECT_LE(c.Extra, c.CurvePixels / 200)
            << r.Name << ": " << c.Extra << " of " << c.CurvePixels;
    }
}

} // namespace
} // namespace kurvix

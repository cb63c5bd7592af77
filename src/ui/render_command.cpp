#include "render_command.h"

#include "all_curves_file.h"
#include "auto_zoom.h"
#include "curve_file.h"
#include "data_file.h"
#include "draw_graph.h"
#include "file_io.h"
#include "plot_command.h"
#include "raster_surface.h"
#include "startup.h"
#include "vector_surface.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <cstdio>
#include <unordered_map>

namespace kurvix {
namespace {

constexpr const char* Usage =
    "Usage: Kurvix --render FILE OUT [--threshold PERCENT] [--no-zoom-x] [--no-zoom-y]\n"
    "  Draws the graph of the curves in FILE (.cva or .cvo) into OUT (.png, .svg or .pdf).\n"
    "  FILE may be a data file (.csv, .tsv, .txt, .dat): X in the first column, one curve\n"
    "  in each further column (up to ten), named by a header line where there is one.\n"
    "  --threshold PERCENT  the auto-zoom threshold, as typed in the editor (default 20%)\n"
    "  --no-zoom-x          no horizontal auto-zoom\n"
    "  --no-zoom-y          no vertical auto-zoom\n"
    "Exit codes: 0 done, 2 bad arguments or OUT cannot be written, 3 FILE cannot be read or is\n"
    "not a valid curve file, 4 nothing to draw.\n";

// Writing the PNG costs more than drawing the graph. The picture has few
// colours (no antialiasing), so it goes out with a palette of exactly its
// colours: a quarter of the bytes to compress, and not one pixel changed. A
// picture of more than 256 colours goes out as it is.
bool SavePng(const QImage& picture, QIODevice& file) {
    constexpr int Quality = 80; // a light zlib level: 0 smallest .. 100 fastest
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    QImage indexed(rgb.size(), QImage::Format_Indexed8);
    QList<QRgb> palette;
    std::unordered_map<QRgb, uchar> index;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        uchar* to = indexed.scanLine(y);
        QRgb last = ~from[0];
        uchar lastIndex = 0;
        for (int x = 0; x < rgb.width(); ++x) {
            // Neighbouring pixels mostly share a colour: look up only the changes.
            if (from[x] != last) {
                last = from[x];
                auto [at, added] = index.try_emplace(last, uchar(palette.size()));
                if (added) {
                    if (palette.size() == 256) return rgb.save(&file, "PNG", Quality);
                    palette.append(last);
                }
                lastIndex = at->second;
            }
            to[x] = lastIndex;
        }
    }
    indexed.setColorTable(palette);
    indexed.setDotsPerMeterX(rgb.dotsPerMeterX());
    indexed.setDotsPerMeterY(rgb.dotsPerMeterY());
    return indexed.save(&file, "PNG", Quality);
}

int Fail(int code, const QString& message) {
    std::fprintf(stderr, "Kurvix: %s\n", message.toLocal8Bit().constData());
    return code;
}

struct RenderRequest {
    QString File, Out, Threshold = QStringLiteral("20%");
    bool ZoomX = true, ZoomY = true;
};

// Parses the arguments; an empty message means success.
QString ParseRequest(const QStringList& arguments, RenderRequest& request) {
    QStringList positional;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == u"--render") continue;
        if (a == u"--no-zoom-x")
            request.ZoomX = false;
        else if (a == u"--no-zoom-y")
            request.ZoomY = false;
        else if (a == u"--threshold") {
            if (++i >= arguments.size()) return QStringLiteral("--threshold needs a value");
            request.Threshold = arguments[i];
        } else if (a.startsWith(u"--"))
            return QStringLiteral("unknown option ") + a;
        else
            positional << a;
    }
    if (positional.size() != 2) return QStringLiteral("--render needs FILE and OUT");
    request.File = positional[0];
    request.Out = positional[1];
    return {};
}

} // namespace

ZoomSettings ZoomOf(const ProgramState& state) {
    return {state.AutoZoomX, state.AutoZoomY, state.AutoZoomPercent};
}

QImage DrawGraphPicture(const CurveTable& table, const ZoomSettings& zoom, qreal pixelRatio) {
    RasterSurface surface(pixelRatio);
    DrawGraph(table, zoom, surface);
    return surface.Image();
}

bool DrawGraphInto(const QString& out, const CurveTable& table, const ZoomSettings& zoom) {
    const QString type = QFileInfo(out).suffix().toLower();
    // Through a temporary file and a rename: the old picture stays whole when
    // the new one cannot be written, and renders at once never mix.
    return WriteFileThrough(out, [&](QIODevice& file) {
        if (type == u"png") {
            // Made in memory first: a failed write then ends quietly here,
            // without the PNG library's own message on stderr.
            QByteArray png;
            QBuffer buffer(&png);
            return buffer.open(QIODevice::WriteOnly) &&
                   SavePng(DrawGraphPicture(table, zoom), buffer) && file.write(png) == png.size();
        }
        const QSize size(PictureWidth, PictureHeight);
        if (type == u"svg") {
            QSvgGenerator svg;
            svg.setOutputDevice(&file);
            svg.setSize(size);
            svg.setViewBox(QRect(QPoint(0, 0), size));
            svg.setResolution(96);
            svg.setTitle(QStringLiteral("Kurvix"));
            VectorSurface surface(svg);
            DrawGraph(table, zoom, surface);
            surface.Finish();
            return file.pos() > 0; // nothing at all when the painting could not start
        }
        QPdfWriter pdf(&file);
        pdf.setResolution(96);
        pdf.setPageSize(
            QPageSize(QSizeF(size) * 72.0 / 96.0, QPageSize::Point, {}, QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        VectorSurface surface(pdf);
        DrawGraph(table, zoom, surface);
        surface.Finish();
        return file.pos() > 0;
    });
}

bool IsRenderCommand(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--render")) ||
           arguments.contains(QStringLiteral("--help"));
}

int RunRenderCommand(const QStringList& arguments) {
    if (arguments.contains(QStringLiteral("--help"))) {
        std::fputs(Usage, stdout);
        return RenderDone;
    }
    RenderRequest request;
    if (const QString error = ParseRequest(arguments, request); !error.isEmpty())
        return Fail(RenderBadArguments, error + QStringLiteral(" (see --help)"));
    const QString fileType = QFileInfo(request.File).suffix().toLower();
    const QString outType = QFileInfo(request.Out).suffix().toLower();
    if (fileType != u"cva" && fileType != u"cvo" && !IsDataFileName(request.File))
        return Fail(RenderBadArguments,
                    QStringLiteral("FILE must be a .cva, .cvo or data file: ") + request.File);
    if (outType != u"png" && outType != u"svg" && outType != u"pdf")
        return Fail(RenderBadArguments,
                    QStringLiteral("OUT must end in .png, .svg or .pdf: ") + request.Out);

    ProgramState state;
    StartEditor(state);
    SetCheck4(state, request.ZoomX ? 1 : 0);
    SetCheck3(state, request.ZoomY ? 1 : 0);
    const FileResult loaded = fileType == u"cva"   ? LoadAllCurvesFile(state, request.File)
                              : fileType == u"cvo" ? LoadCurveFile(state, request.File)
                                                   : LoadDataTableFile(state, request.File);
    if (loaded != FileResult::Done)
        return Fail(RenderBadFile, QStringLiteral("cannot read a curve file from ") + request.File);

    state.Controls.Combo1 = request.Threshold;
    if (!PreparePlot(state))
        return Fail(RenderNothingToDraw, QStringLiteral("nothing to draw in ") + request.File);
    if (!DrawGraphInto(request.Out, state.Table, ZoomOf(state)))
        return Fail(RenderBadArguments, QStringLiteral("cannot write ") + request.Out);
    return RenderDone;
}

} // namespace kurvix

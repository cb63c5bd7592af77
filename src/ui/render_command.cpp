#include "render_command.h"

#include "auto_zoom.h"
#include "data_file.h"
#include "draw_graph.h"
#include "file_io.h"
#include "path_bytes.h"
#include "plot_command.h"
#include "raster_surface.h"
#include "source_date.h"
#include "startup.h"
#include "vector_surface.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace kurvix {
namespace {

constexpr const char* Usage =
    "Usage: Kurvix [FILE]\n"
    "  Opens the editor, with FILE (.cva or .cvo) loaded when one is given.\n"
    "       Kurvix --render FILE OUT [FILE OUT ...] [--threshold PERCENT] [--no-zoom-x]\n"
    "                 [--no-zoom-y]\n"
    "  Draws the graph of the curves in FILE (.cva or .cvo) into OUT (.png, .svg or .pdf).\n"
    "  FILE may be a data file (.csv, .tsv, .txt, .dat): X in the first column, one curve\n"
    "  in each further column (up to ten), named by a header line where there is one.\n"
    "  Several FILE OUT pairs are drawn one after the other in one run, with the same options;\n"
    "  a pair that fails does not stop the others.\n"
    "  --threshold PERCENT  the auto-zoom threshold, as typed in the editor (default 20%)\n"
    "  --no-zoom-x          no horizontal auto-zoom\n"
    "  --no-zoom-y          no vertical auto-zoom\n"
    "  --                   ends the options: what follows is FILE OUT pairs\n"
    "  SOURCE_DATE_EPOCH    when set, the date a PDF carries (seconds since 1970)\n"
    "Exit codes: 0 done, 2 bad arguments or OUT cannot be written, 3 FILE cannot be read or is\n"
    "not a valid curve file, 4 nothing to draw. With several pairs, the highest code of\n"
    "theirs; each failing pair prints one line on stderr.\n"
    "       Kurvix --version\n"
    "  Prints the version.\n"
    "       Kurvix -h, --help\n"
    "  Prints this text.\n";

bool IsOption(const QString& argument) {
    return argument.size() > 1 && argument.startsWith('-');
}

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

// The PDF of the graph into a device; false when the painting could not start.
bool WritePdf(QIODevice& file, const CurveTable& table, const ZoomSettings& zoom) {
    QPdfWriter pdf(&file);
    pdf.setResolution(96);
    pdf.setPageSize(QPageSize(QSizeF(PictureWidth, PictureHeight) * 72.0 / 96.0, QPageSize::Point,
                              {}, QPageSize::ExactMatch));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    VectorSurface surface(pdf);
    DrawGraph(table, zoom, surface);
    surface.Finish();
    return file.pos() > 0;
}

// The message is one line: the names in it are shown through ReadableName.
int Fail(int code, const QString& message) {
    std::fprintf(stderr, "Kurvix: %s\n", message.toUtf8().constData());
    return code;
}

// The options' part of the arguments: those before "--".
QStringList OptionsOf(const QStringList& arguments) {
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    return end < 0 ? arguments : arguments.first(end);
}

struct RenderRequest {
    QStringList Pairs;          // FILE, OUT, FILE, OUT ...
    std::vector<FileId> Inputs; // the files the FILEs lead to, never written
    QString Threshold = QStringLiteral("20%");
    bool ZoomX = true, ZoomY = true;
};

// Parses the arguments; an empty message means success.
QString ParseRequest(const QStringList& arguments, RenderRequest& request) {
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (optionsEnded) {
            request.Pairs << a;
            continue;
        }
        if (a == u"--") {
            optionsEnded = true;
            continue;
        }
        if (a == u"--render") continue;
        if (a == u"--no-zoom-x")
            request.ZoomX = false;
        else if (a == u"--no-zoom-y")
            request.ZoomY = false;
        else if (a == u"--threshold") {
            if (++i >= arguments.size()) return QStringLiteral("--threshold needs a value");
            request.Threshold = arguments[i];
        } else if (a.startsWith(u"--"))
            return QStringLiteral("unknown option ") + ReadableName(a);
        else
            request.Pairs << a;
    }
    if (request.Pairs.isEmpty() || request.Pairs.size() % 2 != 0)
        return QStringLiteral("--render needs FILE and OUT");
    return {};
}

// The outcome of one step of a pair: RenderDone, or a failing code with its message.
struct Outcome {
    int Code = RenderDone;
    QString Message;
};

// Loads the input file of a pair into the freshly started state: .cva as the
// all-curves load, .cvo into curve 1, a data file into the curves of its columns.
Outcome LoadRenderInput(ProgramState& state, const QString& file) {
    std::optional<FileResult> loaded = LoadCurveFileOfType(state, file);
    if (!loaded && IsDataFileName(file)) loaded = LoadDataTableFile(state, file);
    if (!loaded)
        return {RenderBadArguments,
                QStringLiteral("FILE must be a .cva, .cvo or data file: ") + ReadableName(file)};
    if (*loaded != FileResult::Done)
        return {RenderBadFile,
                QStringLiteral("cannot read a curve file from ") + ReadableName(file)};
    return {};
}

// One FILE OUT pair, from a fresh start of the editor's state to the picture.
Outcome RenderPair(const RenderRequest& request, const QString& file, const QString& out) {
    const QString outType = QFileInfo(out).suffix().toLower();
    if (outType != u"png" && outType != u"svg" && outType != u"pdf")
        return {RenderBadArguments,
                QStringLiteral("OUT must end in .png, .svg or .pdf: ") + ReadableName(out)};
    // Writing over a FILE of the run would lose it: refused before anything is drawn.
    if (const std::optional<FileId> target = FileIdOf(out);
        target &&
        std::find(request.Inputs.begin(), request.Inputs.end(), *target) != request.Inputs.end())
        return {RenderBadArguments,
                QStringLiteral("OUT is a FILE of this run: ") + ReadableName(out)};
    ProgramState state;
    StartEditor(state);
    SetCheck4(state, request.ZoomX ? 1 : 0);
    SetCheck3(state, request.ZoomY ? 1 : 0);
    if (Outcome loaded = LoadRenderInput(state, file); loaded.Code != RenderDone) return loaded;
    state.Controls.Combo1 = request.Threshold;
    if (!PreparePlot(state))
        return {RenderNothingToDraw, QStringLiteral("nothing to draw in ") + ReadableName(file)};
    if (!DrawGraphInto(out, state.Table, ZoomOf(state), request.Inputs))
        return {RenderBadArguments, QStringLiteral("cannot write ") + ReadableName(out)};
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

bool DrawGraphInto(const QString& out, const CurveTable& table, const ZoomSettings& zoom,
                   const std::vector<FileId>& keep) {
    const QString type = QFileInfo(out).suffix().toLower();
    // Through a temporary file and a rename: the old picture stays whole when
    // the new one cannot be written, and renders at once never mix.
    if (type == u"png") {
        // Made in memory first: a failed write then ends quietly here,
        // without the PNG library's own message on stderr.
        QByteArray png;
        QBuffer buffer(&png);
        return buffer.open(QIODevice::WriteOnly) &&
               SavePng(DrawGraphPicture(table, zoom), buffer) && WriteWholeFile(out, png, keep);
    }
    if (type == u"pdf") {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        return buffer.open(QIODevice::WriteOnly) && WritePdf(buffer, table, zoom) &&
               WriteWholeFile(out, WithSourceDate(pdf), keep);
    }
    return WriteFileThrough(
        out,
        [&](QIODevice& file) {
            const QSize size(PictureWidth, PictureHeight);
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
        },
        keep);
}

bool IsRenderCommand(const QStringList& arguments) {
    return std::ranges::any_of(OptionsOf(arguments), IsOption);
}

QString EditorFileArgument(const QStringList& arguments) {
    const qsizetype first = !arguments.isEmpty() && arguments.first() == u"--" ? 1 : 0;
    return first < arguments.size() ? arguments[first] : QString();
}

int RunRenderCommand(const QStringList& arguments) {
    const QStringList options = OptionsOf(arguments);
    if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
        std::fputs(Usage, stdout);
        return RenderDone;
    }
    if (options.contains(QStringLiteral("--version"))) {
        ProgramState state;
        StartEditor(state);
        std::printf("Kurvix %s\n", qPrintable(state.VersionText));
        return RenderDone;
    }
    // Without --render an option is one the editor does not know: it never starts.
    if (!options.contains(QStringLiteral("--render")))
        return Fail(RenderBadArguments, QStringLiteral("unknown option ") +
                                            ReadableName(*std::ranges::find_if(options, IsOption)) +
                                            QStringLiteral(" (see --help)"));
    RenderRequest request;
    if (const QString error = ParseRequest(arguments, request); !error.isEmpty())
        return Fail(RenderBadArguments, error + QStringLiteral(" (see --help)"));
    for (qsizetype i = 0; i < request.Pairs.size(); i += 2)
        if (const std::optional<FileId> input = FileIdOf(request.Pairs[i]))
            request.Inputs.push_back(*input);
    int worst = RenderDone;
    for (qsizetype i = 0; i + 1 < request.Pairs.size(); i += 2) {
        const Outcome outcome = RenderPair(request, request.Pairs[i], request.Pairs[i + 1]);
        if (outcome.Code != RenderDone)
            worst = std::max(worst, Fail(outcome.Code, outcome.Message));
    }
    return worst;
}

} // namespace kurvix

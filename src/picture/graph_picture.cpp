#include "graph_picture.h"

#include "draw_graph.h"
#include "file_io.h"
#include "png_encoder.h"
#include "raster_surface.h"
#include "source_date.h"
#include "svg_picture.h"
#include "vector_surface.h"

#include <QBuffer>
#include <QFileInfo>
#include <QPageSize>
#include <QPdfWriter>
#include <optional>

namespace kurvix {
namespace {

// The picture as a PNG: with a palette of exactly its colours (it has few,
// drawn without antialiasing), or as it is when it has more than 256.
std::optional<QByteArray> PngFile(const QImage& picture) {
    if (std::optional<QByteArray> indexed = IndexedPng(picture)) return indexed;
    QByteArray png;
    QBuffer buffer(&png);
    constexpr int Quality = 80; // a light zlib level: 0 smallest .. 100 fastest
    if (!buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG", Quality))
        return std::nullopt;
    return png;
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
        const std::optional<QByteArray> png = PngFile(DrawGraphPicture(table, zoom));
        return png && WriteWholeFile(out, *png, keep);
    }
    if (type == u"pdf") {
        QByteArray pdf;
        QBuffer buffer(&pdf);
        return buffer.open(QIODevice::WriteOnly) && WritePdf(buffer, table, zoom) &&
               WriteWholeFile(out, WithSourceDate(pdf), keep);
    }
    SvgPicture svg(QSize(PictureWidth, PictureHeight), QStringLiteral("Kurvix"));
    VectorSurface surface(svg);
    DrawGraph(table, zoom, surface);
    surface.Finish();
    const std::string& bytes = svg.Bytes();
    return !bytes.empty() &&
           WriteWholeFile(out, QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())),
                          keep);
}

} // namespace kurvix

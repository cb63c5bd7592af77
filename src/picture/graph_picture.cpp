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

// Each file is written through a temporary file and a rename: the old picture
// stays whole when the new one cannot be written, and renders at once never mix.

bool WritePngFile(const QString& out, const CurveTable& table, const ZoomSettings& zoom,
                  const std::vector<FileId>& keep) {
    // Made in memory first: a failed write then ends quietly here, without
    // the PNG library's own message on stderr.
    const std::optional<QByteArray> png = PngFile(DrawGraphPicture(table, zoom));
    return png && WriteWholeFile(out, *png, keep);
}

bool WritePdfFile(const QString& out, const CurveTable& table, const ZoomSettings& zoom,
                  const std::vector<FileId>& keep) {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    return buffer.open(QIODevice::WriteOnly) && WritePdf(buffer, table, zoom) &&
           WriteWholeFile(out, WithSourceDate(pdf), keep);
}

bool WriteSvgFile(const QString& out, const CurveTable& table, const ZoomSettings& zoom,
                  const std::vector<FileId>& keep) {
    SvgPicture svg(QSize(PictureWidth, PictureHeight), QStringLiteral("Kurvix"));
    VectorSurface surface(svg);
    DrawGraph(table, zoom, surface);
    surface.Finish();
    const std::string& bytes = svg.Bytes();
    return !bytes.empty() &&
           WriteWholeFile(out, QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())),
                          keep);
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

std::optional<PictureType> PictureTypeOf(const QString& name) {
    const QString type = QFileInfo(name).suffix().toLower();
    if (type == u"png") return PictureType::Png;
    if (type == u"svg") return PictureType::Svg;
    if (type == u"pdf") return PictureType::Pdf;
    return std::nullopt;
}

bool WriteGraphPicture(const QString& out, PictureType type, const CurveTable& table,
                       const ZoomSettings& zoom, const std::vector<FileId>& keep) {
    switch (type) {
    case PictureType::Png:
        return WritePngFile(out, table, zoom, keep);
    case PictureType::Svg:
        return WriteSvgFile(out, table, zoom, keep);
    case PictureType::Pdf:
        return WritePdfFile(out, table, zoom, keep);
    }
    return false;
}

bool DrawGraphInto(const QString& out, const CurveTable& table, const ZoomSettings& zoom,
                   const std::vector<FileId>& keep) {
    return WriteGraphPicture(out, PictureTypeOf(out).value_or(PictureType::Svg), table, zoom, keep);
}

} // namespace kurvix

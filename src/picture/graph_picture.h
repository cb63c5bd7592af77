#pragma once

#include "drawing_values.h"
#include "file_id.h"
#include "program_state.h"

#include <QImage>
#include <QString>
#include <optional>
#include <vector>

namespace kurvix {

// The zoom settings a drawing takes from the program-wide values.
ZoomSettings ZoomOf(const ProgramState& state);

// The graph window's picture of the table: 794 x 516 pixels. With a pixel
// ratio above 1, the same picture for a scaled screen (RasterSurface).
QImage DrawGraphPicture(const CurveTable& table, const ZoomSettings& zoom, qreal pixelRatio = 1);

// The picture files of the graph.
enum class PictureType { Png, Svg, Pdf };

// The type a file's name asks for by its extension, in any case: .png, .svg
// or .pdf. Nothing for any other name.
std::optional<PictureType> PictureTypeOf(const QString& name);

// Draws the graph of the table into a picture file of the type, through the
// drawing of the graph window's picture. False when the file cannot be
// written or is refused (see WriteFileThrough; `keep` are the files it must
// not replace). A PDF takes its date from SOURCE_DATE_EPOCH where that is set.
bool WriteGraphPicture(const QString& out, PictureType type, const CurveTable& table,
                       const ZoomSettings& zoom, const std::vector<FileId>& keep = {});

// The graph window's save: WriteGraphPicture of the type the name asks for,
// and an SVG for a name that asks for none.
bool DrawGraphInto(const QString& out, const CurveTable& table, const ZoomSettings& zoom,
                   const std::vector<FileId>& keep = {});

} // namespace kurvix

#pragma once

#include "drawing_values.h"
#include "file_id.h"
#include "program_state.h"

#include <QImage>
#include <QString>
#include <vector>

namespace kurvix {

// The zoom settings a drawing takes from the program-wide values.
ZoomSettings ZoomOf(const ProgramState& state);

// The graph window's picture of the table: 794 x 516 pixels. With a pixel
// ratio above 1, the same picture for a scaled screen (RasterSurface).
QImage DrawGraphPicture(const CurveTable& table, const ZoomSettings& zoom, qreal pixelRatio = 1);

// Draws the graph of the table into a file whose extension chooses PNG, SVG
// or PDF, through the drawing of the graph window's picture. False when the
// file cannot be written or is refused (see WriteFileThrough; `keep` are the
// files it must not replace). A PDF takes its date from SOURCE_DATE_EPOCH
// where that is set.
bool DrawGraphInto(const QString& out, const CurveTable& table, const ZoomSettings& zoom,
                   const std::vector<FileId>& keep = {});

} // namespace kurvix

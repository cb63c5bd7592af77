/*
 * Runs the stages of a drawing on one DrawingValues object, each stage relying on what earlier
 * ones stored in it. DrawGraph adds the curves last, so they lie over the axes and grid.
 */
#include "draw_graph.h"

#include "axes.h"
#include "curve_loop.h"
#include "graph_layout.h"

namespace kurvix {

DrawingValues DrawGraphBackground(const CurveTable& table, const ZoomSettings& zoom,
                                  Surface& surface, const QLocale& locale) {
    DrawingValues values;
    LayoutAndReset(values, surface);
    // LayoutAndReset replaces the whole object, so a separator set before it would be lost.
    values.DecimalSeparator = locale.decimalPoint();
    FindIncludedCurves(table, values);
    FindDataRange(table, values);
    ScaleAxes(values, zoom);
    DrawAxisLines(values, surface);
    ChooseTickSteps(values);
    DrawTicksAndLabels(values, surface);

    return values;
}

DrawingValues DrawGraph(const CurveTable& table, const ZoomSettings& zoom, Surface& surface,
                        const QLocale& locale) {
    DrawingValues values = DrawGraphBackground(table, zoom, surface, locale);
    DrawCurves(table, values, surface);
    return values;
}

} // namespace kurvix

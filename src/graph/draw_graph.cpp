#include "draw_graph.h"

#include "axes.h"
#include "graph_layout.h"

namespace kurvix {

DrawingValues DrawGraph(const CurveTable& table, const ZoomSettings& zoom, Surface& surface,
                        const QLocale& locale) {
    DrawingValues values;
    LayoutAndReset(values, surface);
    values.DecimalSeparator = locale.decimalPoint();
    FindIncludedCurves(table, values);
    FindDataRange(table, values);
    ScaleAxes(values, zoom);
    DrawAxisLines(values, surface);
    ChooseTickSteps(values);
    DrawTicksAndLabels(values, surface);

    // The curve loop goes here, over the axes: for each included slot in order,
    // FillWorkPoints and SortPointsByX, the segment fits, the curve's line, its
    // markers and its legend entry (LegendCount counts the entries).
    return values;
}

} // namespace kurvix

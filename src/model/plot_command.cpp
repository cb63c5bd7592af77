#include "plot_command.h"

#include "curve_switching.h"
#include "numbers.h"

namespace kurvix {

int ThresholdPercent(const QString& combo) {
    return ByteValue(ValReading(QStringView(combo).left(2)));
}

bool PreparePlot(ProgramState& state) {
    state.AutoZoomPercent = ThresholdPercent(state.Controls.Combo1);
    return CommitForPlot(state);
}

bool CommitForPlot(ProgramState& state) {
    NextCurve(state);
    PreviousCurve(state);
    for (int k = 1; k <= CurveCount; ++k)
        if (IsIncluded(state.Table, k)) return true;
    return false;
}

} // namespace kurvix

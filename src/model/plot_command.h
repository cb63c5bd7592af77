#pragma once

#include "program_state.h"

namespace kurvix {

// The plot command up to the graph window: takes the auto-zoom threshold from
// Combo1, then CommitForPlot. The caller then ends a spreadsheet editing link
// and opens the graph window when this returns true.
bool PreparePlot(ProgramState& state);

// The plot's commit: commits the shown curve and shows it again (the pair
// NextCurve, PreviousCurve), and tells whether any slot can be drawn. The
// auto-zoom settings stay as they are.
bool CommitForPlot(ProgramState& state);

// The threshold of a Combo1 text: the ValReading of its first two characters
// as a whole number in one byte ("20%" -> 20, "100%" -> 10, "abc" -> 0). A
// negative reading ("-5") is refused as 0.
int ThresholdPercent(const QString& combo);

} // namespace kurvix

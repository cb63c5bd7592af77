#pragma once

#include "drawing_values.h"
#include "recording_surface.h"

#include <QString>
#include <utility>
#include <vector>

namespace kurvix::testing {

// X and F(X) texts of one point.
using PointTexts = std::pair<const char*, const char*>;

// Writes the points into a slot as a commit leaves them: the count as " n",
// included, with the given X units.
void SetCurve(CurveTable& table, int slot, const std::vector<PointTexts>& points,
              const QString& xUnits = {});

// One tick as the recorded drawing shows it: the tick mark's position along its
// axis, whether a grid line followed, and the label printed for it, if any.
struct RecordedTick {
    bool XAxis = true;
    float Position = 0;
    bool Grid = false;
    QString Label; // empty when none was printed
    float LabelX = 0, LabelY = 0;
};

// Splits the ticks, grid lines and labels out of a recorded drawing, in order.
std::vector<RecordedTick> TicksOf(const std::vector<RecordedOperation>& operations);

// The labels of one axis joined by "|".
QString JoinedLabels(const std::vector<RecordedTick>& ticks, bool xAxis);

int GridCount(const std::vector<RecordedTick>& ticks, bool xAxis);

// The recorded texts printed in black (caption and power markers).
std::vector<RecordedOperation> BlackTexts(const std::vector<RecordedOperation>& operations);

} // namespace kurvix::testing

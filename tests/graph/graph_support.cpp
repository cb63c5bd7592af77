/*
 * Fills curve slots for the graph tests and turns the flat list of operations kept by a recording
 * surface back into ticks, labels and black texts that a test can compare. TicksOf does the
 * parsing, and JoinedLabels and GridCount work on its result. Linking this code in also registers
 * a global test environment that owns the GUI application for the whole run.
 */
#include "graph_support.h"

#include <QGuiApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kurvix::testing {
namespace {

// Texts are drawn with Qt's font engine, which needs a GUI application.
class GuiEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Set before the application is constructed, because its constructor picks the platform
        // plugin. A platform already chosen in the environment wins.
        if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
        App = new QGuiApplication(Argc, Argv);
    }
    void TearDown() override { delete App; }

private:
    // Members, not locals of SetUp: QGuiApplication keeps using argc and argv for as long as it
    // lives.
    int Argc = 1;
    char Name[16] = "graph_tests";
    char* Argv[2] = {Name, nullptr};
    QGuiApplication* App = nullptr;
};

// Registered during static initialisation, before the tests run; googletest takes ownership of the
// environment and deletes it.
const auto* const Registered = ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace

void SetCurve(CurveTable& table, int slot, const std::vector<PointTexts>& points,
              const QString& xUnits) {
    // Rows past the new points are not cleared; only the count written below changes.
    for (std::size_t i = 0; i < points.size(); ++i) {
        table(slot, ColX, int(i) + 1) = QString::fromUtf8(points[i].first);
        table(slot, ColY, int(i) + 1) = QString::fromUtf8(points[i].second);
    }
    table(slot, ColX, RowPointCount) = QStringLiteral(" %1").arg(points.size());
    table(slot, ColX, RowExcluded) = QStringLiteral(" 0");
    table(slot, ColX, RowXUnits) = xUnits;
}

std::vector<RecordedTick> TicksOf(const std::vector<RecordedOperation>& ops) {
    std::vector<RecordedTick> ticks;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const RecordedOperation& o = ops[i];
        if (o.What != OperationKind::Line || o.Ink != TickColour) continue;
        RecordedTick tick;
        tick.XAxis = o.X1 == o.X2;
        tick.Position = tick.XAxis ? o.X1 : o.Y1;
        // The order is fixed: tick mark, then an optional grid line, then an optional label. Each
        // one found is consumed by ++i, so after a grid line ops[i + 1] is the candidate for the
        // label.
        if (i + 1 < ops.size() && ops[i + 1].What == OperationKind::Line &&
            ops[i + 1].Ink == GridColour) {
            tick.Grid = true;
            ++i;
        }
        if (i + 1 < ops.size() && ops[i + 1].What == OperationKind::Text &&
            ops[i + 1].Ink == TickColour) {
            tick.Label = ops[i + 1].Text;
            tick.LabelX = ops[i + 1].X1;
            tick.LabelY = ops[i + 1].Y1;
            ++i;
        }
        ticks.push_back(tick);
    }
    return ticks;
}

QString JoinedLabels(const std::vector<RecordedTick>& ticks, bool xAxis) {
    QStringList labels;
    for (const RecordedTick& t : ticks)
        if (t.XAxis == xAxis && !t.Label.isEmpty()) labels << t.Label;
    return labels.join(QLatin1Char('|'));
}

int GridCount(const std::vector<RecordedTick>& ticks, bool xAxis) {
    int count = 0;
    for (const RecordedTick& t : ticks)
        count += t.XAxis == xAxis && t.Grid;
    return count;
}

std::vector<RecordedOperation> BlackTexts(const std::vector<RecordedOperation>& ops) {
    std::vector<RecordedOperation> texts;
    for (const RecordedOperation& o : ops)
        if (o.What == OperationKind::Text && o.Ink == Black) texts.push_back(o);
    return texts;
}

} // namespace kurvix::testing

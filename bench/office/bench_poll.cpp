// One tick of the table-editing link on a full sheet of 1000 rows, from the
// read to the refilled grid and label: against a running LibreOffice, and with
// the read answered from memory (what the tick itself costs). Each figure is
// the median of many ticks; where no office can start, the figure says so.
// On a desktop the office is shown, as the user edits in it.

#include "bench_application.h"
#include "figures.h"
#include "libreoffice.h"
#include "numbers.h"
#include "office_calls.h"
#include "table_edit.h"

#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

using namespace kurvix;
using kurvix::testing::Completes;

constexpr int Ticks = 200;

void FillFullGrid(ProgramState& state) {
    for (int j = 1; j <= MaxPoints; ++j) {
        state.Grid.Cell(j, 0) = NumberText(j * 0.37 - 50);
        state.Grid.Cell(j, 1) = NumberText(1.0 / j);
    }
}

// A spreadsheet whose read gives a fixed table at once.
class MemorySheet : public Spreadsheet {
public:
    explicit MemorySheet(CellTable values) : Values(std::move(values)) {}
    void SetVisible(bool) override {}
    void SetScreenUpdating(bool) override {}
    std::unique_ptr<SheetRange> Range(const QString&) override { throw OfficeError("not used"); }
    CellTable RangeValue(const QString&) override { return Values; }

private:
    CellTable Values;
};

// Runs the ticks and reports their median as the benchmark's time.
void TimeTicks(benchmark::State& bench, ProgramState& state, OfficeObjects& office) {
    for (auto _ : bench) {
        std::vector<double> seconds;
        for (int tick = 0; tick < Ticks; ++tick) {
            const auto start = std::chrono::steady_clock::now();
            const bool refilled = Completes([&] { PollEditSheet(state, office); });
            seconds.push_back(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (!refilled || state.PointCount != MaxPoints) {
                bench.SkipWithError("a tick failed");
                return;
            }
        }
        std::nth_element(seconds.begin(), seconds.begin() + Ticks / 2, seconds.end());
        bench.SetIterationTime(seconds[Ticks / 2]);
    }
}

void PollTick(benchmark::State& bench) {
    QTemporaryDir profile;
    bench::StartApplication();
    LibreOfficeOptions options = DefaultLibreOfficeOptions();
    options.ProfileFolder = profile.path();
    auto suite = LoadLibreOfficeSuite(options, KURVIX_OFFICE_PLUGIN);
    OfficeObjects office{suite, nullptr, nullptr, nullptr};
    ProgramState state;
    FillFullGrid(state);
    if (!Completes([&] { OpenEditLink(state, office); })) {
        bench.SkipWithError("no office could start");
    } else {
        TimeTicks(bench, state, office);
    }
    office = {};
    suite->Shutdown();
}
BENCHMARK(PollTick)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void PollTickFromMemory(benchmark::State& bench) {
    CellTable values(MaxPoints, 2);
    for (int j = 0; j < MaxPoints; ++j) {
        values(j, 0) = (j + 1) * 0.37 - 50;
        values(j, 1) = 1.0 / (j + 1);
    }
    OfficeObjects office;
    office.EditSheet = std::make_unique<MemorySheet>(values);
    ProgramState state;
    TimeTicks(bench, state, office);
}
BENCHMARK(PollTickFromMemory)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();

void WriteFigures(const bench::Timings& t, std::ostream& out) {
    const char* names[][2] = {{"PollTick", "poll_tick_ms"},
                              {"PollTickFromMemory", "poll_tick_memory_ms"}};
    for (const auto& [benchmark, figure] : names) {
        const auto found = std::find_if(t.begin(), t.end(), [&](const auto& entry) {
            return entry.first.rfind(std::string(benchmark) + "/", 0) == 0;
        });
        if (found != t.end())
            out << figure << ": " << found->second << " ms\n";
        else
            out << figure << ": none (no office could start)\n";
    }
}
const int Registered = bench::AddFigures(WriteFigures);

} // namespace

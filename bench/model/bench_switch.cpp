// A curve switch (commit, sort, show) of a 1000-point curve in random X order,
// and beside it the selection sort that parses both X texts at every comparison.

#include "curve_switching.h"
#include "figures.h"
#include "numbers.h"
#include "startup.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace kurvix;

void FillRandomGrid(ProgramState& state) {
    // The fixed seed makes every call produce the same texts, so both benchmarks and all their
    // iterations sort the same order.
    std::mt19937 random(42);
    std::uniform_real_distribution<double> value(-1000, 1000);
    for (int i = 1; i <= MaxPoints; ++i) {
        state.Grid.Cell(i, 0) = NumberText(value(random));
        state.Grid.Cell(i, 1) = NumberText(value(random));
    }
}

void CurveSwitch(benchmark::State& bench) {
    ProgramState state;
    StartEditor(state);
    for (auto _ : bench) {
        // A switch leaves the points sorted, so the random order is put back before each pass,
        // with the clock stopped.
        bench.PauseTiming();
        FillRandomGrid(state);
        bench.ResumeTiming();
        CommitShownCurve(state);
        ShowCurve(state);
    }
}
BENCHMARK(CurveSwitch)->Unit(benchmark::kMillisecond);

// The selection sort read literally: every comparison parses both texts.
void LiteralSort(CurveTable& table, int s, int n) {
    // Rows 1 to i - 1 already hold the smallest X values in order; each pass adds the next one.
    for (int i = 1; i <= n - 1; ++i) {
        int m = i;
        // The strict comparison keeps the first of equal X values, and rows are shifted, not
        // swapped, so equal points stay in their order. X texts 3, 1, 2 become 1, 3, 2 and then 1,
        // 2, 3.
        for (int j = i + 1; j <= n; ++j)
            if (RoundToSingle(ValReading(table(s, ColX, j))) <
                RoundToSingle(ValReading(table(s, ColX, m))))
                m = j;
        if (m > i) {
            const QString x = table(s, ColX, m), y = table(s, ColY, m);
            // Runs downwards so that each row is copied before it is overwritten; row m itself was
            // saved above.
            for (int j = m; j >= i + 1; --j) {
                table(s, ColX, j) = table(s, ColX, j - 1);
                table(s, ColY, j) = table(s, ColY, j - 1);
            }
            table(s, ColX, i) = x;
            table(s, ColY, i) = y;
        }
    }
}

void LiteralCurveSwitch(benchmark::State& bench) {
    ProgramState state;
    StartEditor(state);
    for (auto _ : bench) {
        bench.PauseTiming();
        FillRandomGrid(state);
        bench.ResumeTiming();
        // The commit with the literal sort in place of SortCurvePoints.
        CommitShownCurve(state);
        // The commit has already sorted the slot, so the same random texts are written back into
        // it, untimed, for LiteralSort to start from.
        bench.PauseTiming();
        FillRandomGrid(state);
        for (int i = 1; i <= MaxPoints; ++i) {
            state.Table(1, ColX, i) = state.Grid.Cell(i, 0);
            state.Table(1, ColY, i) = state.Grid.Cell(i, 1);
        }
        bench.ResumeTiming();
        LiteralSort(state.Table, 1, MaxPoints);
        ShowCurve(state);
    }
}
BENCHMARK(LiteralCurveSwitch)->Unit(benchmark::kMillisecond);

void WriteFigures(const bench::Timings& t, std::ostream& out) {
    const double fast = t.at("CurveSwitch"), literal = t.at("LiteralCurveSwitch");
    out << "curve_switch_ms: " << fast << " ms\n";
    // A ratio above 1 means the literal sort is slower: 200 ms against 4 ms prints 50 x.
    out << "curve_switch_vs_literal: " << literal / fast << " x\n";
}
const int Registered = bench::AddFigures(WriteFigures);

} // namespace

/*
 * Runs the registered benchmarks and turns their timings into figures. Writers register during
 * static initialisation; main then runs the benchmarks, the reporter records each finished run by
 * name, and the writers print from that map. The benchmark table goes to stderr, which leaves
 * stdout to the writers.
 */
#include "figures.h"

#include <benchmark/benchmark.h>
#include <iostream>
#include <vector>

namespace kurvix::bench {
namespace {

// The function-local static is built on first use, so AddFigures works whichever file's
// initialisers run first.
std::vector<FigureWriter>& Writers() {
    static std::vector<FigureWriter> writers;
    return writers;
}

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}
    Timings Recorded;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            // 0.5 s over 100 iterations is stored as 5 ms.
            const double seconds = run.real_accumulated_time / double(run.iterations);
            Recorded[run.benchmark_name()] = seconds * 1e3;
        }
    }
};

} // namespace

int AddFigures(FigureWriter writer) {
    Writers().push_back(writer);
    return int(Writers().size());
}

} // namespace kurvix::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    kurvix::bench::RecordingReporter reporter;
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (auto writer : kurvix::bench::Writers())
        writer(reporter.Recorded, std::cout);
    return 0;
}

// The editor's cold start: from launching Kurvix to its shown window, offscreen.
#include "figures.h"

#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void EditorStart(benchmark::State& bench) {
    QTemporaryDir runtime; // a lock of its own, so a running editor does not interfere
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("KURVIX_QUIT_WHEN_SHOWN", "1");
    for (auto _ : bench) {
        QProcess kurvix;
        kurvix.setProcessEnvironment(environment);
        kurvix.start(KURVIX_PROGRAM, {});
        if (!kurvix.waitForFinished(10000) || kurvix.exitCode() != 0) {
            bench.SkipWithError("Kurvix did not start and end");
            break;
        }
    }
}
BENCHMARK(EditorStart)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void WriteFigures(const kurvix::bench::Timings& t, std::ostream& out) {
    if (t.count("EditorStart/iterations:20/real_time"))
        out << "editor_start_ms: " << t.at("EditorStart/iterations:20/real_time") << " ms\n";
    else
        out << "editor_start_ms: not measured (Kurvix did not start)\n";
}
const int Registered = kurvix::bench::AddFigures(WriteFigures);

} // namespace

// The two exports of ten curves of 1000 points each to a running LibreOffice,
// and the first export of a program run, which includes starting the office
// on a new profile. Where no office can start, the figures say so. On a
// desktop (bench/run.sh gives it one) the office is shown and the program owns
// the X clipboard, as a user's export meets them; the longest time the
// window's thread went without serving its events during an export is a
// figure of its own.

#include "bench_application.h"
#include "exports.h"
#include "figures.h"
#include "libreoffice.h"
#include "numbers.h"
#include "serving_watch.h"

#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {

using namespace kurvix;

CurveTable TenFullCurves() {
    CurveTable table;
    for (int s = 1; s <= CurveCount; ++s) {
        for (int j = 1; j <= MaxPoints; ++j) {
            table(s, ColX, j) = NumberText(j * 0.5);
            table(s, ColY, j) = NumberText(s + j * 0.25);
        }
        table(s, ColX, RowPointCount) = NumberText(MaxPoints);
        table(s, ColX, RowName) = QString("Curve %1").arg(s);
        table(s, ColX, RowXUnits) = "s";
        table(s, ColX, RowYUnits) = "m";
        table(s, ColX, RowExcluded) = " 0";
    }
    return table;
}

QImage Picture() {
    QImage image(794, 516, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    return image;
}

LibreOfficeOptions BenchOptions(const QTemporaryDir& profile) {
    bench::StartApplication();
    LibreOfficeOptions options = DefaultLibreOfficeOptions();
    options.ProfileFolder = profile.path();
    return options;
}

// The longest time the window's thread went without serving its events
// during the timed exports (watched with a 5 ms timer), in milliseconds.
qint64 LongestBlockedMs = -1;

using Export = void (*)(const CurveTable&, const GraphPicture&, OfficeObjects&);

// Whether the export ends without an office failure.
bool Exported(Export exportTo, const CurveTable& table, const QImage& image,
              OfficeObjects& office) {
    try {
        exportTo(table, {image, 794, 516}, office);
        return true;
    } catch (const OfficeError&) {
        return false;
    }
}

// How long the office is left alone before each export of a settled run: the
// word processor goes on laying out the pages after an export for about half
// a second, and an export started meanwhile waits for it.
constexpr auto SettleTime = std::chrono::milliseconds(1500);

// Exports with the office already running: the first export of the run
// starts it and is not timed. A settled run leaves the office idle before
// each export, as a user's next export finds it; the others run back to back.
void RunWarm(benchmark::State& bench, Export exportTo, bool settled = false) {
    const CurveTable table = TenFullCurves();
    const QImage image = Picture();
    QTemporaryDir profile;
    auto suite = LoadLibreOfficeSuite(BenchOptions(profile), KURVIX_OFFICE_PLUGIN);
    OfficeObjects office{suite, nullptr, nullptr, nullptr};
    if (!Exported(exportTo, table, image, office)) {
        bench.SkipWithError("no office could start");
        suite->Shutdown();
        return;
    }
    // The user copied the graph first: the program owns the clipboard.
    PutGraphOnClipboard({image, 794, 516}, suite.get());
    for (auto _ : bench) {
        if (settled) {
            bench.PauseTiming();
            std::this_thread::sleep_for(SettleTime);
            bench.ResumeTiming();
        }
        const bench::ServingWatch watch(5);
        if (!Exported(exportTo, table, image, office)) bench.SkipWithError("export failed");
        LongestBlockedMs = std::max(LongestBlockedMs, watch.LongestGapMs());
    }
    office = {};
    suite->Shutdown();
}

void ExportSpreadsheet(benchmark::State& bench) {
    RunWarm(bench, ExportToSpreadsheet);
}
BENCHMARK(ExportSpreadsheet)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void ExportWordProcessor(benchmark::State& bench) {
    RunWarm(bench, ExportToWordProcessor, true);
}
BENCHMARK(ExportWordProcessor)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void ExportWordProcessorBackToBack(benchmark::State& bench) {
    RunWarm(bench, ExportToWordProcessor);
}
BENCHMARK(ExportWordProcessorBackToBack)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

// A spreadsheet export on a new profile with no office running.
void ExportFirst(benchmark::State& bench) {
    const CurveTable table = TenFullCurves();
    const QImage image = Picture();
    for (auto _ : bench) {
        bench.PauseTiming();
        QTemporaryDir profile;
        auto suite = LoadLibreOfficeSuite(BenchOptions(profile), KURVIX_OFFICE_PLUGIN);
        OfficeObjects office{suite, nullptr, nullptr, nullptr};
        bench.ResumeTiming();
        const bool done = Exported(ExportToSpreadsheet, table, image, office);
        bench.PauseTiming();
        office = {};
        suite->Shutdown();
        bench.ResumeTiming();
        if (!done) {
            bench.SkipWithError("no office could start");
            break;
        }
    }
}
BENCHMARK(ExportFirst)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The timing of a benchmark by its name, whatever its run options added.
bool FindSeconds(const bench::Timings& t, const std::string& name, double& seconds) {
    for (const auto& [key, ms] : t)
        if (key == name || key.rfind(name + "/", 0) == 0) {
            seconds = ms / 1e3;
            return true;
        }
    return false;
}

void WriteFigures(const bench::Timings& t, std::ostream& out) {
    const char* names[][2] = {
        {"ExportSpreadsheet", "export_spreadsheet_s"},
        {"ExportWordProcessor", "export_wordprocessor_s"},
        {"ExportWordProcessorBackToBack", "export_wordprocessor_back_to_back_s"},
        {"ExportFirst", "export_first_s"}};
    for (const auto& [benchmark, figure] : names) {
        double seconds = 0;
        if (FindSeconds(t, benchmark, seconds))
            out << figure << ": " << seconds << " s\n";
        else
            out << figure << ": none (no office could start)\n";
    }
    if (LongestBlockedMs >= 0)
        out << "export_gui_blocked_ms: " << LongestBlockedMs << " ms\n";
    else
        out << "export_gui_blocked_ms: none (no office could start)\n";
}
const int Registered = bench::AddFigures(WriteFigures);

} // namespace

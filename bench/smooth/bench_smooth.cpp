// The fits and the line of one smooth 1000-point curve across the graph, drawn
// onto a surface that only counts its calls, so the figure is the smoothing alone.

#include "curve_line.h"
#include "figures.h"
#include "segment_fitting.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace kurvix;

class CountingSurface : public Surface {
public:
    long Calls = 0;
    void Cls() override {}
    void Resize(int, int) override {}
    int Width() const override { return 794; }
    int Height() const override { return 516; }

protected:
    void DrawLine(float, float, float, float, Colour) override { ++Calls; }
    void DrawPoint(float, float, Colour) override { ++Calls; }
    void DrawCircle(float, float, float, Colour) override {}
    void DrawText(float, float, const QString&) override {}
};

// A wavy curve of n points over X 0 .. 1000, mapped as the graph maps it.
WorkPoints WavyCurve(int n) {
    WorkPoints points;
    points.Resize(n);
    for (int k = 1; k <= n; ++k) {
        points.X[k] = 1000.f * (k - 1) / (n - 1);
        points.Y[k] = 400 * std::sin(k * 0.05f) + 50 * std::sin(k * 0.9f);
    }
    return points;
}

const PixelMapping GraphMapping{0.7f, 0.44f, 45, 256};

void FitAndLine(benchmark::State& bench, int n) {
    const WorkPoints points = WavyCurve(n);
    CurveTable table;
    table(1, ColX, RowThickness) = QStringLiteral("2");
    const CurveLineSettings line = ReadCurveLineSettings(table, 1);
    CountingSurface surface;
    for (auto _ : bench) {
        const FitTable fits = FitSegments(points, GraphMapping);
        DrawCurveLine(surface, line, points, fits, GraphMapping);
    }
    benchmark::DoNotOptimize(surface.Calls);
}
BENCHMARK_CAPTURE(FitAndLine, 1000, 1000)->Unit(benchmark::kMillisecond);
// Few points: every segment is wide, so the line is mostly samples.
BENCHMARK_CAPTURE(FitAndLine, 10, 10)->Unit(benchmark::kMillisecond);

void WriteFigures(const bench::Timings& t, std::ostream& out) {
    out << "fit_and_line_1000_ms: " << t.at("FitAndLine/1000") << " ms\n";
    out << "fit_and_line_10_ms: " << t.at("FitAndLine/10") << " ms\n";
}
const int Registered = bench::AddFigures(WriteFigures);

} // namespace

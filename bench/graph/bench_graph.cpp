// The axes, grid and labels of a graph of ten full curves (the data range reads
// all 20,000 texts) on the raster and on the recording surface; the sort of a
// curve's 1000 working points; and 10,000 short segments on the raster surface,
// the load of the smooth curves drawn pixel column by pixel column.

#include "bench_application.h"
#include "curve_points.h"
#include "draw_graph.h"
#include "figures.h"
#include "numbers.h"
#include "raster_surface.h"
#include "recording_surface.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <random>

namespace {

using namespace kurvix;
using kurvix::testing::RecordingSurface;

CurveTable FullTable() {
    CurveTable table;
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1000, 1000);
    for (int slot = 1; slot <= CurveCount; ++slot) {
        for (int i = 1; i <= MaxPoints; ++i) {
            table(slot, ColX, i) = NumberText(value(random));
            table(slot, ColY, i) = NumberText(value(random));
        }
        table(slot, ColX, RowPointCount) = NumberText(MaxPoints);
    }
    return table;
}

// The drawing's stages up to the curves: layout, range, scales, axes, ticks and labels.
DrawingValues DrawAxes(const CurveTable& table, Surface& surface) {
    return DrawGraphBackground(table, {1, 1, 10}, surface);
}

void AxesOnRaster(benchmark::State& bench) {
    bench::StartApplication(); // texts are drawn with Qt's font engine
    const CurveTable table = FullTable();
    RasterSurface surface;
    for (auto _ : bench) {
        benchmark::DoNotOptimize(DrawAxes(table, surface));
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}
BENCHMARK(AxesOnRaster)->Unit(benchmark::kMillisecond);

void AxesRecorded(benchmark::State& bench) {
    const CurveTable table = FullTable();
    for (auto _ : bench) {
        RecordingSurface surface;
        benchmark::DoNotOptimize(DrawAxes(table, surface));
    }
}
BENCHMARK(AxesRecorded)->Unit(benchmark::kMillisecond);

void SortThousandPoints(benchmark::State& bench) {
    const CurveTable table = FullTable();
    const DrawingValues values;
    for (auto _ : bench) {
        WorkPoints points = FillWorkPoints(table, 1, values);
        SortPointsByX(points);
        benchmark::DoNotOptimize(points.X.data());
    }
}
BENCHMARK(SortThousandPoints)->Unit(benchmark::kMillisecond);

void TenThousandSegments(benchmark::State& bench) {
    RasterSurface surface(PictureWidth, PictureHeight);
    surface.DrawWidth = int(bench.range(0));
    for (auto _ : bench) {
        surface.PSet(45, 300);
        for (int i = 0; i < 10000; ++i)
            surface.LineTo(45 + (i % 700) + 0.5f, 300 + 100 * std::sin(i * 0.01f), 255);
    }
}
BENCHMARK(TenThousandSegments)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void WriteFigures(const bench::Timings& t, std::ostream& out) {
    out << "graph_axes_raster_ms: " << t.at("AxesOnRaster") << " ms\n";
    out << "graph_axes_recorded_ms: " << t.at("AxesRecorded") << " ms\n";
    out << "work_points_sort_1000_ms: " << t.at("SortThousandPoints") << " ms\n";
    out << "raster_10000_segments_width1_ms: " << t.at("TenThousandSegments/1") << " ms\n";
    out << "raster_10000_segments_width2_ms: " << t.at("TenThousandSegments/2") << " ms\n";
}
const int Registered = bench::AddFigures(WriteFigures);

} // namespace

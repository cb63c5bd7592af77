// A whole graph drawn in process: ten smooth curves of 1000 points each, their
// texts of up to 15 significant digits as the spreadsheet hands them over.
#include "draw_graph.h"
#include "figures.h"
#include "numbers.h"
#include "raster_surface.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace kurvix;

CurveTable TenSmoothCurves() {
    CurveTable table;
    for (int s = 1; s <= CurveCount; ++s) {
        for (int i = 1; i <= MaxPoints; ++i) {
            table(s, ColX, i) = QString::number(i * 0.01, 'g', 15);
            // Curve s swings by 5 around s * 10, so neighbours keep to their own bands: curve 1
            // stays within 5 to 15, curve 2 within 15 to 25. A higher s also means more waves.
            table(s, ColY, i) = QString::number(s * 10 + 5 * std::sin(i * 0.013 * s), 'g', 15);
        }
        table(s, ColX, RowPointCount) = NumberText(MaxPoints);
        table(s, ColX, RowName) = QStringLiteral("Кривая №%1").arg(s);
        table(s, ColX, RowThickness) = QStringLiteral("2");
        // Ten curves keep the product at 12345670 or less, below 0xFFFFFF, so each gets a
        // different colour.
        table(s, ColX, RowColour) = NumberText(s * 1234567 % 0xFFFFFF);
    }
    return table;
}

void DrawTenSmoothCurves(benchmark::State& bench) {
    int argc = 1;
    char name[] = "bench";
    char* argv[] = {name};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform while constructing the application, so the variable must be set before
    // this line.
    QGuiApplication app(argc, argv);
    const CurveTable table = TenSmoothCurves();
    RasterSurface surface;
    for (auto _ : bench) {
        DrawGraph(table, {1, 1, 20}, surface);
        // Handing over the pixels keeps the compiler from treating the drawing as unused.
        benchmark::DoNotOptimize(surface.Image().constBits());
    }
}
BENCHMARK(DrawTenSmoothCurves)->Unit(benchmark::kMillisecond);

void WriteFigures(const bench::Timings& t, std::ostream& out) {
    out << "drawgraph_ms: " << t.at("DrawTenSmoothCurves") << " ms\n";
}
const int Registered = bench::AddFigures(WriteFigures);

} // namespace

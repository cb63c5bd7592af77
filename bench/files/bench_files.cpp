// Save and load of a full all-curves file: ten curves of 1000 points each,
// through the same path as the commands after their dialog (atomic write;
// whole-file read, check, table, slot 1 shown and the closing commit pair).

#include "all_curves_file.h"
#include "curve_switching.h"
#include "data_file.h"
#include "figures.h"
#include "numbers.h"
#include "startup.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <random>

namespace {

using namespace kurvix;

ProgramState FullState() {
    ProgramState state;
    StartEditor(state);
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1000, 1000);
    for (int k = 1; k <= CurveCount; ++k) {
        for (int i = 1; i <= MaxPoints; ++i) {
            state.Grid.Cell(i, 0) = NumberText(value(random));
            state.Grid.Cell(i, 1) = NumberText(value(random));
        }
        NextCurve(state);
    }
    return state;
}

void CvaSave(benchmark::State& bench) {
    const ProgramState state = FullState();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.cva"));
    for (auto _ : bench)
        if (SaveAllCurvesFile(state.Table, path) != FileResult::Done) bench.SkipWithError("save");
}
BENCHMARK(CvaSave)->Unit(benchmark::kMillisecond);

void CvaLoad(benchmark::State& bench) {
    const ProgramState saved = FullState();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("full.cva"));
    if (SaveAllCurvesFile(saved.Table, path) != FileResult::Done) bench.SkipWithError("save");
    ProgramState state = saved;
    for (auto _ : bench)
        if (LoadAllCurvesFile(state, path) != FileResult::Done) bench.SkipWithError("load");
}
BENCHMARK(CvaLoad)->Unit(benchmark::kMillisecond);

// The two halves without the file: building the bytes, and reading them.
void CvaBytes(benchmark::State& bench) {
    const ProgramState state = FullState();
    for (auto _ : bench)
        benchmark::DoNotOptimize(AllCurvesFileBytes(state.Table));
}
BENCHMARK(CvaBytes)->Unit(benchmark::kMillisecond);

void CvaRead(benchmark::State& bench) {
    const ProgramState state = FullState();
    const QByteArray bytes = *AllCurvesFileBytes(state.Table);
    for (auto _ : bench)
        benchmark::DoNotOptimize(ReadAllCurvesFile(bytes));
}
BENCHMARK(CvaRead)->Unit(benchmark::kMillisecond);

// A 10-curve CSV of 1000 rows read into the curve table, from the file on.
void CsvRead(benchmark::State& bench) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1000, 1000);
    QByteArray csv = "x;c1;c2;c3;c4;c5;c6;c7;c8;c9;c10\r\n";
    for (int i = 0; i < MaxPoints; ++i) {
        csv += QByteArray::number(i);
        for (int k = 0; k < CurveCount; ++k)
            csv += ';' + QByteArray::number(value(random), 'g', 15).replace('.', ',');
        csv += "\r\n";
    }
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("ten.csv")));
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size())
        bench.SkipWithError("write");
    file.close();
    ProgramState state;
    StartEditor(state);
    for (auto _ : bench)
        if (LoadDataTableFile(state, file.fileName()) != FileResult::Done)
            bench.SkipWithError("read");
}
BENCHMARK(CsvRead)->Unit(benchmark::kMillisecond);

// 1000 rows as Calc copies them, pasted into the grid with the count and Label8.
void Paste1000(benchmark::State& bench) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> value(-1000, 1000);
    QString text = QStringLiteral("X\tF(X)\n");
    for (int i = 0; i < MaxPoints; ++i)
        text += QString::number(value(random), 'g', 15).replace(u'.', u',') + u'\t' +
                QString::number(value(random), 'g', 15).replace(u'.', u',') + u'\n';
    ProgramState state;
    StartEditor(state);
    for (auto _ : bench)
        if (!PastePoints(state, text)) bench.SkipWithError("paste");
}
BENCHMARK(Paste1000)->Unit(benchmark::kMillisecond);

void WriteFigures(const bench::Timings& t, std::ostream& out) {
    out << "cva_save_ms: " << t.at("CvaSave") << " ms\n";
    out << "cva_load_ms: " << t.at("CvaLoad") << " ms\n";
    out << "csv_10x1000_read_ms: " << t.at("CsvRead") << " ms\n";
    out << "paste_1000_ms: " << t.at("Paste1000") << " ms\n";
}
const int Registered = bench::AddFigures(WriteFigures);

} // namespace

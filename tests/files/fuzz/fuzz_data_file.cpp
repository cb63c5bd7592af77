// libFuzzer target of the data-file reader. Any bytes must read without a
// crash or undefined behaviour into at most ten curves of at most MaxPoints
// points, each text a number that a curve file can hold; a paste of the same
// text fills the grid with the first curve's points.

#include "data_file.h"
#include "items.h"
#include "numbers.h"

#include <cstdint>
#include <cstdlib>

using namespace kurvix;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = DecodeDataFile(QByteArrayView(data, qsizetype(size)));
    const DataTable table = ReadDataTable(text);
    Check(table.Curves.size() <= std::size_t(CurveCount));
    Check(table.Names.size() <= CurveCount);
    for (const QString& name : table.Names)
        Check(IsSavableText(name));
    for (const std::vector<GridPoint>& points : table.Curves) {
        Check(points.size() <= std::size_t(MaxPoints));
        for (const GridPoint& p : points)
            Check(IsNumberText(p.first) && IsNumberText(p.second) && IsSavableText(p.first) &&
                  IsSavableText(p.second));
    }

    // Kept from run to run: building a state costs more than a run.
    static ProgramState state;
    const bool pasted = PastePoints(state, text);
    const bool points = !table.Curves.empty() && !table.Curves[0].empty();
    Check(pasted == points);
    if (pasted) {
        Check(state.PointCount == double(table.Curves[0].size()));
        Check(state.Grid.Cell(1, 0) == table.Curves[0][0].first);
    }
    return 0;
}

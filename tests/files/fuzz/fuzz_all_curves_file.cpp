// libFuzzer target of the all-curves file reader. Any input must read without
// a crash or undefined behaviour; an input that reads must load into the table
// and the editor, and whatever is then saved must read back to exactly the
// saved texts.

#include "all_curves_file.h"

#include <cstdint>
#include <cstdlib>

using namespace kurvix;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool SameTexts(const AllCurvesContents& contents, const CurveTable& table) {
    for (int k = 1; k <= CurveCount; ++k) {
        const SlotContents& slot = contents[k - 1];
        for (std::size_t h = 0; h < AllCurvesHeaderRows.size(); ++h)
            if (slot.Header[h] != table(k, ColX, AllCurvesHeaderRows[h])) return false;
        for (std::size_t i = 0; i < slot.Points.size(); ++i)
            if (slot.Points[i].first != table(k, ColX, int(i) + 1) ||
                slot.Points[i].second != table(k, ColY, int(i) + 1))
                return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto contents = ReadAllCurvesFile(QByteArrayView(data, qsizetype(size)));
    if (!contents) return 0;
    for (const SlotContents& slot : *contents)
        Check(slot.Points.size() <= std::size_t(MaxPoints));

    ProgramState state;
    ShowLoadedCurves(state, std::move(*contents));
    Check(state.CurrentCurve == 1);
    const auto saved = AllCurvesFileBytes(state.Table);
    if (!saved) return 0; // a text that would not read back: the save is refused
    const auto again = ReadAllCurvesFile(*saved);
    Check(again.has_value());
    Check(SameTexts(*again, state.Table));
    return 0;
}

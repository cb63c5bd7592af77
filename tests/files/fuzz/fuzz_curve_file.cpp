// libFuzzer target of the single-curve file reader. Any input must read
// without a crash or undefined behaviour; an input that reads must show in the
// editor, and whatever is then saved must read back to exactly the saved texts.

#include "curve_file.h"

#include <cstdint>
#include <cstdlib>

using namespace kurvix;

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool SameContents(const CurveFileContents& a, const CurveFileContents& b) {
    return a.Count == b.Count && a.Name == b.Name && a.XUnits == b.XUnits && a.YUnits == b.YUnits &&
           a.Excluded == b.Excluded && a.NoMarkers == b.NoMarkers && a.Colour == b.Colour &&
           a.Thickness == b.Thickness && a.BrokenLine == b.BrokenLine &&
           a.LineStyle == b.LineStyle && a.Points == b.Points;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto contents = ReadCurveFile(QByteArrayView(data, qsizetype(size)));
    if (!contents) return 0;
    Check(contents->Count >= 0 && contents->Count <= MaxPoints);
    Check(int(contents->Points.size()) == contents->Count);

    // Kept from run to run: a load sets everything of the state that the file
    // carries, and building a state costs more than a run.
    static ProgramState state, reloaded;
    ShowLoadedCurve(state, *contents);
    const auto saved = CurveFileBytes(state.Controls, state.Grid);
    if (!saved) return 0; // a text that would not read back: the save is refused
    const auto again = ReadCurveFile(*saved);
    Check(again.has_value());
    ShowLoadedCurve(reloaded, *again);
    const auto savedAgain = CurveFileBytes(reloaded.Controls, reloaded.Grid);
    Check(savedAgain == saved);
    Check(SameContents(*ReadCurveFile(*savedAgain), *again));
    return 0;
}

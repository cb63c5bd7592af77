// Loads the curve file argv[1] (.cvo into the editor, .cva as all curves) and
// saves it as argv[2] of the same kind; prints the save's outcome ("Done",
// "CannotWrite", ...) and exits 0 only for Done. Run under a write fault.
#include "all_curves_file.h"
#include "curve_file.h"
#include "startup.h"

#include <QString>
#include <cstdio>

int main(int argc, char* argv[]) {
    using namespace kurvix;
    if (argc != 3) return 2;
    const QString from = QString::fromLocal8Bit(argv[1]), to = QString::fromLocal8Bit(argv[2]);
    ProgramState state;
    StartEditor(state);
    const bool all = from.endsWith(QStringLiteral(".cva"));
    if ((all ? LoadAllCurvesFile(state, from) : LoadCurveFile(state, from)) != FileResult::Done)
        return 3;
    const FileResult saved = all ? SaveAllCurvesFile(state.Table, to) : SaveCurveFile(state, to);
    std::puts(saved == FileResult::Done          ? "Done"
              : saved == FileResult::CannotWrite ? "CannotWrite"
                                                 : "Other");
    return saved == FileResult::Done ? 0 : 1;
}

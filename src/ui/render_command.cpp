#include "render_command.h"

#include "data_file.h"
#include "file_io.h"
#include "graph_picture.h"
#include "path_bytes.h"
#include "plot_command.h"
#include "render_batch.h"
#include "render_fonts.h"
#include "startup.h"

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <optional>
#include <vector>

namespace kurvix {
namespace {

constexpr const char* Usage =
    "Usage: Kurvix [FILE]\n"
    "  Opens the editor, with FILE (.cva or .cvo) loaded when one is given.\n"
    "       Kurvix --render FILE OUT [FILE OUT ...] [--threshold PERCENT] [--no-zoom-x]\n"
    "                 [--no-zoom-y] [--jobs N]\n"
    "  Draws the graph of the curves in FILE (.cva or .cvo) into OUT (.png, .svg or .pdf).\n"
    "  FILE may be a data file (.csv, .tsv, .txt, .dat): X in the first column, one curve\n"
    "  in each further column (up to ten), named by a header line where there is one.\n"
    "  Several FILE OUT pairs are drawn in one run, with the same options, side by side on\n"
    "  every core; a pair that fails does not stop the others.\n"
    "  --threshold PERCENT  the auto-zoom threshold, as typed in the editor (default 20%)\n"
    "  --no-zoom-x          no horizontal auto-zoom\n"
    "  --no-zoom-y          no vertical auto-zoom\n"
    "  --jobs N             draw N pairs at a time (default: one for each core; 1: one after\n"
    "                       the other)\n"
    "  --                   ends the options: what follows is FILE OUT pairs\n"
    "  SOURCE_DATE_EPOCH    when set, the date a PDF carries (seconds since 1970)\n"
    "Exit codes: 0 done, 2 bad arguments or OUT cannot be written, 3 FILE cannot be read or is\n"
    "not a valid curve file, 4 nothing to draw. With several pairs, the highest code of\n"
    "theirs; each failing pair prints one line on stderr.\n"
    "       Kurvix --version\n"
    "  Prints the version.\n"
    "       Kurvix -h, --help\n"
    "  Prints this text.\n";

bool IsOption(const QString& argument) {
    return argument.size() > 1 && argument.startsWith('-');
}

// The message is one line: the names in it are shown through ReadableName.
int Fail(int code, const QString& message) {
    std::fprintf(stderr, "Kurvix: %s\n", message.toUtf8().constData());
    return code;
}

// The options' part of the arguments: those before "--".
QStringList OptionsOf(const QStringList& arguments) {
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    return end < 0 ? arguments : arguments.first(end);
}

struct RenderRequest {
    QStringList Pairs;          // FILE, OUT, FILE, OUT ...
    std::vector<FileId> Inputs; // the files the FILEs lead to, never written
    ProgramState Started;       // the editor's state at its start, made once for every pair
    // The auto-zoom of every pair: as the started editor would plot, with
    // the options' changes.
    ZoomSettings Zoom;
    int Jobs = 0;          // pairs drawn at a time; 0: one for each core
    bool OnlyPair = false; // the process draws this one picture
};

// The auto-zoom the plot command takes from a state: its switches, and its
// threshold box as the command reads it.
ZoomSettings PlotZoomOf(const ProgramState& state) {
    return {state.AutoZoomX, state.AutoZoomY, ThresholdPercent(state.Controls.Combo1)};
}

// Fills the request from the arguments, over the started state's auto-zoom:
// the message of the first fault, or nothing when they are good.
std::optional<QString> ParseRequest(const QStringList& arguments, RenderRequest& request) {
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (optionsEnded) {
            request.Pairs << a;
            continue;
        }
        if (a == u"--") {
            optionsEnded = true;
            continue;
        }
        if (a == u"--render") continue;
        if (a == u"--no-zoom-x")
            request.Zoom.AutoZoomX = 0;
        else if (a == u"--no-zoom-y")
            request.Zoom.AutoZoomY = 0;
        else if (a == u"--threshold") {
            if (++i >= arguments.size()) return QStringLiteral("--threshold needs a value");
            request.Zoom.AutoZoomPercent = ThresholdPercent(arguments[i]);
        } else if (a == u"--jobs") {
            bool number = false;
            request.Jobs = ++i < arguments.size() ? arguments[i].toInt(&number) : 0;
            if (!number || request.Jobs < 1)
                return QStringLiteral("--jobs needs a whole number of 1 or more");
        } else if (a.startsWith(u"--"))
            return QStringLiteral("unknown option ") + ReadableName(a);
        else
            request.Pairs << a;
    }
    if (request.Pairs.isEmpty() || request.Pairs.size() % 2 != 0)
        return QStringLiteral("--render needs FILE and OUT");
    return std::nullopt;
}

// The outcome of one step of a pair: RenderDone, or a failing code with its message.
struct Outcome {
    int Code = RenderDone;
    QString Message;
};

// Loads the input file of a pair, of the type its name was found to be, into
// the freshly started state: .cva as the all-curves load, .cvo into curve 1, a
// data file into the curves of its columns.
Outcome LoadRenderInput(ProgramState& state, const QString& file, FileType type) {
    const FileResult loaded = LoadFileOfType(state, file, type);
    if (loaded == FileResult::NotACurveFile)
        return {RenderBadArguments,
                QStringLiteral("FILE must be a .cva, .cvo or data file: ") + ReadableName(file)};
    if (loaded != FileResult::Done)
        return {RenderBadFile,
                QStringLiteral("cannot read a curve file from ") + ReadableName(file)};
    return {};
}

// One FILE OUT pair, from a fresh start of the editor's state to the picture.
Outcome RenderPair(const RenderRequest& request, const QString& file, const QString& out) {
    // The names' types are told once, here.
    const std::optional<PictureType> outType = PictureTypeOf(out);
    const FileType fileType = FileTypeOf(file);
    if (!outType)
        return {RenderBadArguments,
                QStringLiteral("OUT must end in .png, .svg or .pdf: ") + ReadableName(out)};
    // Writing over a FILE of the run would lose it: refused before anything is drawn.
    if (const std::optional<FileId> target = FileIdOf(out);
        target &&
        std::find(request.Inputs.begin(), request.Inputs.end(), *target) != request.Inputs.end())
        return {RenderBadArguments,
                QStringLiteral("OUT is a FILE of this run: ") + ReadableName(out)};
    ProgramState state = request.Started;
    if (Outcome loaded = LoadRenderInput(state, file, fileType); loaded.Code != RenderDone)
        return loaded;
    // The loads leave the auto-zoom as it was (no file holds it), so the
    // request's settings are those the editor would plot with.
    if (!CommitForPlot(state))
        return {RenderNothingToDraw, QStringLiteral("nothing to draw in ") + ReadableName(file)};
    if (request.OnlyPair) UseOnlyTheGraphFaces(state.Table);
    if (!WriteGraphPicture(out, *outType, state.Table, request.Zoom, request.Inputs))
        return {RenderBadArguments, QStringLiteral("cannot write ") + ReadableName(out)};
    return {};
}

} // namespace

bool IsRenderCommand(const QStringList& arguments) {
    return std::ranges::any_of(OptionsOf(arguments), IsOption);
}

QString EditorFileArgument(const QStringList& arguments) {
    const qsizetype first = !arguments.isEmpty() && arguments.first() == u"--" ? 1 : 0;
    return first < arguments.size() ? arguments[first] : QString();
}

int RunRenderCommand(const QStringList& arguments) {
    const QStringList options = OptionsOf(arguments);
    if (options.contains(QStringLiteral("--help")) || options.contains(QStringLiteral("-h"))) {
        std::fputs(Usage, stdout);
        return RenderDone;
    }
    if (options.contains(QStringLiteral("--version"))) {
        ProgramState state;
        StartWithoutFolders(state);
        std::printf("Kurvix %s\n", qPrintable(state.VersionText));
        return RenderDone;
    }
    // Without --render an option is one the editor does not know: it never starts.
    if (!options.contains(QStringLiteral("--render")))
        return Fail(RenderBadArguments, QStringLiteral("unknown option ") +
                                            ReadableName(*std::ranges::find_if(options, IsOption)) +
                                            QStringLiteral(" (see --help)"));
    // Each pair frees what it drew before the next begins: the memory stays
    // with the process instead of going back to the system and faulting in anew.
    constexpr int KeptBytes = 512 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, KeptBytes);
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    RenderRequest request;
    // The picture does not depend on the user's folders: they are not read.
    StartWithoutFolders(request.Started);
    request.Zoom = PlotZoomOf(request.Started);
    if (const std::optional<QString> error = ParseRequest(arguments, request))
        return Fail(RenderBadArguments, *error + QStringLiteral(" (see --help)"));
    for (qsizetype i = 0; i < request.Pairs.size(); i += 2)
        if (const std::optional<FileId> input = FileIdOf(request.Pairs[i]))
            request.Inputs.push_back(*input);
    const int pairs = int(request.Pairs.size() / 2);
    request.OnlyPair = pairs == 1;
    std::vector<Outcome> outcomes(static_cast<std::size_t>(pairs));
    int worst = RenderDone;
    RunInOrder(
        pairs, request.Jobs > 0 ? request.Jobs : DefaultJobs(),
        [&](int i) {
            outcomes[std::size_t(i)] =
                RenderPair(request, request.Pairs[2 * i], request.Pairs[2 * i + 1]);
        },
        [&](int i) {
            const Outcome& outcome = outcomes[std::size_t(i)];
            if (outcome.Code != RenderDone)
                worst = std::max(worst, Fail(outcome.Code, outcome.Message));
        });
    return worst;
}

} // namespace kurvix

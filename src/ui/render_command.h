#pragma once

#include <QStringList>

namespace kurvix {

// The exit codes of the command-line renderer.
enum RenderExit {
    RenderDone = 0,
    RenderBadArguments = 2,
    RenderBadFile = 3,
    RenderNothingToDraw = 4
};

// True when the arguments hold an option (before a "--", which ends them):
// "--render", "--help" or "-h", "--version", or one that is unknown. All of
// them run without the editor, in RunRenderCommand.
bool IsRenderCommand(const QStringList& arguments);

// The file the editor loads at start: the first argument, or the one after a
// leading "--"; empty for none.
QString EditorFileArgument(const QStringList& arguments);

// "--help" and "-h" print the usage, "--version" the version, both with exit
// code 0; an option without "--render" prints one line and gives 2. Else
// Kurvix --render FILE OUT [FILE OUT ...] [--threshold PERCENT] [--no-zoom-x]
// [--no-zoom-y] [--] [FILE OUT ...]: for each pair, loads FILE (.cva as the
// all-curves load, .cvo into curve 1, a data file into the curves of its
// columns) into a freshly started editor state, commits it as the plot command
// does and draws the graph window's picture into OUT, whose extension chooses
// PNG, SVG or PDF, with the auto-zoom of the options: PERCENT read as the
// editor reads its threshold text ("20%" unless given). The options apply to
// every pair; a pair that fails prints one line on stderr and the others go
// on. The result is the highest code of the pairs. "--" ends the options:
// every argument after it is a FILE or an OUT. An OUT that leads to a FILE of
// the run is refused (RenderBadArguments), and the names in the messages are
// shown through ReadableName, one line each. Needs a QGuiApplication; opens no
// window. The arguments exclude the program's name.
int RunRenderCommand(const QStringList& arguments);

} // namespace kurvix

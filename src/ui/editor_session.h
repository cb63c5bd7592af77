#pragma once

#include "office_objects.h"
#include "program_state.h"
#include "qt_file_dialogs.h"

#include <QImage>

namespace kurvix {

class Form2;

// What the editor window works with besides its controls: the program-wide
// values, the office objects and the file dialogs.
struct EditorSession {
    ProgramState State;
    OfficeObjects Office;
    QtFileDialogs Dialogs;
};

// Binds the editor's commands to the program's operations.
void ConnectCommands(Form2& editor, EditorSession& session);

// The graph picture of the committed table, exactly as the graph window and
// the command-line renderer draw it.
QImage GraphPictureOf(const ProgramState& state);

// Loads a curve file named on the command line: a .cva as the all-curves load,
// a .cvo as the single-curve load. Anything else, or a file that cannot be
// read, changes nothing.
void LoadStartupFile(ProgramState& state, const QString& path);

} // namespace kurvix

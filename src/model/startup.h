#pragma once

#include "program_state.h"

namespace kurvix {

// The editor's start-up, once the single-copy rule has let this copy run:
// caption, documents folder, the curve table with its defaults, curve 1 in the
// controls and the points grid prepared.
void StartEditor(ProgramState& state);

// The same start without the documents folder, which only the file dialogs
// use: the state a picture is drawn from, read from nothing outside.
void StartWithoutFolders(ProgramState& state);

// "Кривая №" followed by the slot number.
QString DefaultCurveName(int slot);

} // namespace kurvix

#pragma once

#include "program_state.h"

namespace kurvix {

// Check3 (vertical) and Check4 (horizontal): a change of state writes the new
// state into the mirror row of every slot and into the program-wide switch.
void SetCheck3(ProgramState& state, int check);
void SetCheck4(ProgramState& state, int check);

} // namespace kurvix

#pragma once

#include "program_state.h"

namespace kurvix {

// Writes everything the editor shows back into the slot CurrentCurve, applies
// the shared horizontal units, empties the grid and sorts the slot's points.
void CommitShownCurve(ProgramState& state);

// Sorts point rows 1 .. rows of a slot ascending by X compared in single
// precision; points of equal X keep their order. The texts move unchanged.
void SortCurvePoints(CurveTable& table, int slot, int rows);

// Puts the slot CurrentCurve into the controls and the grid.
void ShowCurve(ProgramState& state);

// Commit, step with wrap-around, show. The pair NextCurve, PreviousCurve
// commits the shown curve and shows it again.
void NextCurve(ProgramState& state);
void PreviousCurve(ProgramState& state);

} // namespace kurvix

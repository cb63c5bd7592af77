/*
 * Keeps an auto-zoom check, its row in the table for each curve and the program-wide switch in
 * step; setting the state the check already has returns at once and leaves table and switch
 * untouched.
 */
#include "auto_zoom.h"

#include "numbers.h"

namespace kurvix {
namespace {

void SetAutoZoomCheck(ProgramState& state, int& check, int newState, int mirrorRow, int& global) {
    if (check == newState) return;
    check = newState;
    const QString text = NumberText(newState);
    for (int k = 1; k <= CurveCount; ++k)
        state.Table(k, ColX, mirrorRow) = text;
    global = newState;
}

} // namespace

void SetCheck3(ProgramState& state, int check) {
    SetAutoZoomCheck(state, state.Controls.Check3, check, RowAutoZoomY, state.AutoZoomY);
}

void SetCheck4(ProgramState& state, int check) {
    SetAutoZoomCheck(state, state.Controls.Check4, check, RowAutoZoomX, state.AutoZoomX);
}

} // namespace kurvix

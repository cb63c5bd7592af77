/*
 * Keeps the option groups, sample lines and Check5 consistent within the control state. Selection
 * by text and by click both end in SelectOption, which clears the rest of the group; SetCheck5
 * changes which options a click can reach.
 */
#include "editor_controls.h"

namespace kurvix {

void SelectOption(EditorControls& controls, int option) {
    const bool thickness = option <= LastThicknessOption;
    const int first = thickness ? FirstThicknessOption : FirstStyleOption;
    const int last = thickness ? LastThicknessOption : LastStyleOption;
    for (int k = first; k <= last; ++k)
        controls.Option[k].Selected = k == option;
}

int SelectedInGroup(const EditorControls& controls, int first, int last) {
    for (int k = first; k <= last; ++k)
        if (controls.Option[k].Selected) return k - first + 1;
    return 0;
}

void SelectOptionByText(EditorControls& controls, const QString& text, int first, int last) {
    // Enabled is not consulted here, so a disabled option can be selected, unlike in
    // ClickSampleBox.
    for (int k = first; k <= last; ++k)
        if (text == QString::number(k - first + 1)) SelectOption(controls, k);
}

void SetLineColours(EditorControls& controls, int colour) {
    for (int k = 1; k <= 7; ++k)
        controls.LineColour[k] = colour;
}

void SetCheck5(EditorControls& controls, int state) {
    // The inversion is relative to the old state: 0 to 2 changes nothing, 0 to 1 inverts all
    // seven. Setting Check5 directly would leave Enabled out of step.
    const bool flips = (controls.Check5 == 1) != (state == 1);
    controls.Check5 = state;
    if (!flips) return;
    for (int k = 1; k <= 7; ++k)
        controls.Option[k].Enabled = !controls.Option[k].Enabled;
}

void ClickSampleBox(EditorControls& controls, int option) {
    if (controls.Option[option].Enabled) SelectOption(controls, option);
}

} // namespace kurvix

#pragma once

#include <QString>
#include <array>

namespace kurvix {

struct OptionButton {
    bool Selected = false;
    bool Enabled = true;
};

// The state of every editor control that the commands read or write, with the
// values the window's layout gives them. Indices are the controls' numbers:
// Option[1] is Option1, LineColour[7] is Line7; index 0 is unused.
struct EditorControls {
    QString Caption;
    QString Text4; // curve name
    QString Text8; // horizontal units
    QString Text7; // vertical units
    // Check boxes hold 0 (clear), 1 (ticked) or 2 (the third state).
    int Check1 = 0; // left out of the graph
    int Check2 = 0; // points not marked
    int Check3 = 1; // vertical auto-zoom
    int Check4 = 1; // horizontal auto-zoom
    int Check5 = 0; // broken line
    // Option1 .. Option3: thickness 1 .. 3; Option4 .. Option7: line style 1 .. 4.
    std::array<OptionButton, 8> Option = {{{},
                                           {false, true},
                                           {true, true},
                                           {false, true},
                                           {true, false},
                                           {false, false},
                                           {false, false},
                                           {false, false}}};
    std::array<int, 8> LineColour = {}; // sample lines Line1 .. Line7
    QString Label2 = QStringLiteral("1");
    QString Label7;
    QString Label8 = QStringLiteral(" 0 - точек(ки)");
    QString Combo1 = QStringLiteral("20%");
    bool Timer1 = false;
};

inline constexpr int FirstThicknessOption = 1;
inline constexpr int LastThicknessOption = 3;
inline constexpr int FirstStyleOption = 4;
inline constexpr int LastStyleOption = 7;

// Selects an option and clears the others of its group (1 .. 3 or 4 .. 7).
void SelectOption(EditorControls& controls, int option);

// The selected option of a group as its place in the group (1 ..), 0 for none.
int SelectedInGroup(const EditorControls& controls, int first, int last);

// The text "1" .. "n" selects the option first + 0 .. first + n - 1 of a group;
// any other text (" 2" too) changes nothing.
void SelectOptionByText(EditorControls& controls, const QString& text, int first, int last);

// All seven sample lines take one colour.
void SetLineColours(EditorControls& controls, int colour);

// Check5: a change between a broken line (1) and a smooth curve (0 or 2)
// inverts the enabled state of Option1 .. Option7; 0 and 2 are both smooth.
void SetCheck5(EditorControls& controls, int state);

// A click on the white box behind a sample line selects the option of its row
// when that option is enabled.
void ClickSampleBox(EditorControls& controls, int option);

} // namespace kurvix

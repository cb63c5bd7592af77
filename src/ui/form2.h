#pragma once

#include "program_state.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;
class QTimer;

namespace kurvix {

class GridModel;
class SampleBox;

// The editor window. It binds its controls to the editor's model in
// ProgramState and runs the model's operations; it holds no state of its own.
class Form2 : public QMainWindow {
public:
    explicit Form2(ProgramState& state, QWidget* parent = nullptr);

    // Shows the model in every control.
    void ShowModel();

    // The commands of the buttons, menus and toolbar. Each runs through Run
    // and so shows the model once; the plot shows it before the graph window
    // opens.
    void PlotCurves();
    void NextCurveCommand();
    void PreviousCurveCommand();
    void ChooseColour();
    void OpenAbout();
    void OpenHelp();
    // "Вставить точки" (Ctrl+V, and the grid's context menu): the clipboard's
    // text becomes the shown curve's points.
    void PastePointsCommand();

    // Seams for what opens a window of its own; tests replace them.
    // The colour dialog: the chosen colour, or nothing on cancel.
    std::function<std::optional<int>(int current)> PickColour;
    // The graph window, shown modally for the committed table.
    std::function<void()> ShowGraph;
    // The About window, shown modally.
    std::function<void()> ShowAbout;
    // Opens a file's path or an address, as text, with the system's handler;
    // `failed` runs when there is none.
    std::function<void(const QString&, std::function<void()> failed)> OpenUrl;
    // The file and office commands, which ConnectCommands (editor_session.h)
    // installs; an absent one does nothing. The curve-file commands of the
    // menus and the toolbar (SaveCurve and the others of file_commands.h):
    std::function<void()> SaveCurveCommand, LoadCurveCommand, SaveAllCommand, LoadAllCommand;
    // "Редактировать таблицу": the shown curve's points in a new spreadsheet
    // linked to the grid (OpenEditLink of table_edit.h).
    std::function<void()> EditTableCommand;
    // The end of that link, when the curves are plotted (EndEditLink of table_edit.h).
    std::function<void()> EndEditLink;
    // Timer1's tick: the spreadsheet read back into the grid (PollEditSheet of
    // table_edit.h), installed with the commands above.
    std::function<void()> TimerTick;
    // The help page: "help.htm" in the folder of the shared files (SharedFilesFolder).
    QString HelpFile;

protected:
    // One curve file or data file dropped on the window loads; anything else
    // is refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // The window's keys win over the control that has the focus: a text box
    // would take Ctrl+E as the end of its line and Ctrl+V as its own paste.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The building of the controls, in form2_menus.cpp and form2_frames.cpp.
    struct MenuItem;
    // The menus' rows, in order, with the items' commands.
    std::vector<MenuItem> MenuItems();
    void BuildMenusAndToolbar(QWidget* client);
    void BuildMenus(const std::vector<MenuItem>& items);
    void BuildToolbar(QWidget* client, const std::vector<MenuItem>& items);
    void BuildPasteCommand();
    void BuildTableFrame(QWidget* client);
    void BuildParameterFrames(QWidget* client);
    void BuildTextBoxes(QWidget* client);
    void BuildCheckBox(QWidget* parent, const char* name, int number, const QString& caption,
                       QPoint at);
    void BuildOptions(QWidget* client);
    void BuildThresholdBox(QWidget* parent, const char* name, QRect place);
    void BuildOperationFrame(QWidget* client);

    // Runs a command, if there is one, quietly (RunQuietly), then shows the
    // model. Every command of a button, a menu item, the toolbar, the timer, a
    // paste or a drop runs through it exactly once.
    void Run(const std::function<void()>& command);
    void KeepKeysForTheWindow();
    void PlaceCountLabels();

    ProgramState& State;
    GridModel* Grid = nullptr;
    QTableView* GridView = nullptr;
    QLineEdit *Text4 = nullptr, *Text7 = nullptr, *Text8 = nullptr;
    std::array<QCheckBox*, 6> Check = {};
    std::array<QRadioButton*, 8> Option = {};
    std::array<SampleBox*, 8> Line = {};
    QLabel *Label2 = nullptr, *Label7 = nullptr, *Label8 = nullptr;
    QComboBox* Combo1 = nullptr;
    QTimer* Timer1 = nullptr;
    // The actions of the menus' commands, with their keys, and the paste of points.
    std::vector<QAction*> CommandActions;
    QAction* PasteAction = nullptr;
    QPointer<QWidget> HelpWindow;
};

} // namespace kurvix

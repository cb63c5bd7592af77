#include "form2.h"
#include "office.h"
#include "points_grid.h"
#include "startup.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

// State stands before Window so that it is built first and destroyed last: the window works on
// this same object for its whole life.
class Form2Test : public testing::Test {
protected:
    void SetUp() override {
        // The state must be filled before the window is built: the first test reads the start
        // values from the widgets without calling ShowModel.
        StartEditor(State);
        Window = std::make_unique<Form2>(State);
    }

    // Also finds actions, not just widgets. A missing name or a wrong type is recorded as a
    // failure with the name, and null is returned; ASSERT_NE cannot be used in a function that
    // returns a value.
    template <typename T> T* Find(const QString& name) {
        T* widget = Window->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // The event goes straight to the middle of the widget, so the window need not be shown. Taking
    // any QWidget lets the tests click labels as well as buttons.
    void Click(const QString& name) { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }
    // Reads what the grid shows, not the state. Rows count from 1 as in State.Grid.Cell and
    // columns from 0, so Cell(1, 0) is the model's index (0, 0).
    QString Cell(int row, int column) {
        auto* view = Find<QTableView>("MSFlexGrid1");
        return view->model()->index(row - 1, column).data().toString();
    }

    ProgramState State;
    std::unique_ptr<Form2> Window;
};

TEST_F(Form2Test, ShowsTheStartedEditor) {
    EXPECT_EQ(Window->windowTitle(), "Kurvix 1.02 - Программа построения графиков кривых");
    EXPECT_EQ(Find<QLineEdit>("Text4")->text(), "Кривая №1");
    EXPECT_EQ(Find<QLineEdit>("Text4")->maxLength(), 10);
    EXPECT_EQ(Find<QLineEdit>("Text8")->maxLength(), 8);
    EXPECT_EQ(Find<QLabel>("Label8")->text(), " 0 - точек(ки)");
    EXPECT_EQ(Find<QLabel>("Label7")->text(), "Максимум 1000 точек");
    EXPECT_EQ(Find<QComboBox>("Combo1")->currentText(), "20%");
    EXPECT_TRUE(Find<QRadioButton>("Option2")->isChecked());
    // Options 4 to 7 are enabled only while Check5 is on, and it starts off.
    EXPECT_FALSE(Find<QRadioButton>("Option4")->isEnabled());
    EXPECT_TRUE(Find<QCheckBox>("Check3")->isChecked());
    auto* grid = Find<QTableView>("MSFlexGrid1");
    EXPECT_EQ(grid->model()->rowCount(), 1000);
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "F(X)");
    EXPECT_EQ(grid->columnWidth(0), 100);
}

TEST_F(Form2Test, WidgetsChangeTheModelAndTheModelShowsInTheWidgets) {
    auto* name = Find<QLineEdit>("Text4");
    // Typing adds to the text. The start name already has 9 of the 10 characters allowed, so
    // without this only the "S" of "Speed" would fit.
    name->clear();
    QTest::keyClicks(name, "Speed");
    EXPECT_EQ(State.Controls.Text4, "Speed");
    Click("Check1");
    EXPECT_EQ(State.Controls.Check1, 1);
    Click("Option3");
    EXPECT_TRUE(State.Controls.Option[3].Selected);
    EXPECT_FALSE(Find<QRadioButton>("Option2")->isChecked());
    Click("Option3"); // a second click keeps it selected
    EXPECT_TRUE(Find<QRadioButton>("Option3")->isChecked());

    // Two points in falling order, written past the window. After going to the next curve and
    // back, the first row must show 1 instead of 2, and the count must be 2.
    State.Grid.Cell(1, 0) = "2";
    State.Grid.Cell(2, 0) = "1";
    Click("Command3"); // next curve
    EXPECT_EQ(Find<QLineEdit>("Text4")->text(), "Кривая №2");
    EXPECT_EQ(Find<QLabel>("Label2")->text(), "2");
    EXPECT_FALSE(Find<QCheckBox>("Check1")->isChecked());
    Click("Command7"); // previous: slot 1 back, sorted
    EXPECT_EQ(Find<QLineEdit>("Text4")->text(), "Speed");
    EXPECT_TRUE(Find<QCheckBox>("Check1")->isChecked());
    EXPECT_TRUE(Find<QRadioButton>("Option3")->isChecked());
    EXPECT_EQ(Cell(1, 0), "1");
    EXPECT_EQ(Find<QLabel>("Label8")->text(), " 2 - точек(ки)");
}

TEST_F(Form2Test, AutoZoomChecksWriteEverySlot) {
    Click("Check3");
    EXPECT_EQ(State.AutoZoomY, 0);
    // Slot 7 is not the current one, so this shows that the click reached the other slots too. The
    // table holds the number as text with a leading blank.
    EXPECT_EQ(State.Table(7, ColX, RowAutoZoomY), " 0");
    Click("Check4");
    EXPECT_EQ(State.AutoZoomX, 0);
}

TEST_F(Form2Test, BrokenLineFlipsTheEnabledOptions) {
    // Check5 changes what is enabled, not what is selected: options 1 to 3 go off and 4 to 7 on,
    // while Option2 stays selected though disabled, until another sample is clicked.
    Click("Check5");
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(Find<QRadioButton>(QString("Option%1").arg(k))->isEnabled(), k >= 4) << k;
    Click("Label10"); // thickness 3 is disabled now: nothing
    EXPECT_TRUE(State.Controls.Option[2].Selected);
    Click("Label17"); // the dashed sample
    EXPECT_TRUE(Find<QRadioButton>("Option5")->isChecked());
    Click("Check5");
    EXPECT_FALSE(Find<QRadioButton>("Option5")->isEnabled());
    EXPECT_TRUE(Find<QRadioButton>("Option1")->isEnabled());
}

TEST_F(Form2Test, ColourDialogOkChangesAllSamplesAndCancelNothing) {
    // No expected colour is -1, so the check below also fails if the hook is never called.
    int offered = -1;
    // Stands in for the colour dialog: it gets the current colour and returns the new one, or
    // nullopt for Cancel.
    Window->PickColour = [&](int current) -> std::optional<int> {
        offered = current;
        return std::nullopt;
    };
    Click("Command6");
    EXPECT_EQ(offered, 38400);
    EXPECT_EQ(State.Controls.LineColour[1], 38400);

    Window->PickColour = [](int) -> std::optional<int> { return 255; };
    // The menu item goes through the same hook as Command6, and one choice sets the colour of all
    // seven samples.
    Find<QAction>("mnuFileColor")->trigger();
    for (int k = 1; k <= 7; ++k)
        EXPECT_EQ(State.Controls.LineColour[k], 255);
}

TEST_F(Form2Test, ToolbarButtonsRunTheirMenuItemsCommands) {
    QStringList ran;
    Window->SaveCurveCommand = [&] { ran << "save"; };
    Window->LoadCurveCommand = [&] { ran << "open"; };
    Window->SaveAllCommand = [&] { ran << "save all"; };
    // Runs twice below, from the button and from the menu item. The window has to catch the error
    // before it leaves trigger(), or the test would end there.
    Window->LoadAllCommand = [&] { throw OfficeError("the office refused"); };
    QStringList opened;
    // The second argument, a callback, is ignored and never run here.
    Window->OpenUrl = [&](const QString& target, std::function<void()>) { opened << target; };
    int abouts = 0;
    Window->ShowAbout = [&] { ++abouts; };

    auto* toolbar = Find<QToolBar>("Toolbar1");
    QStringList names, tips;
    for (QAction* action : toolbar->actions()) {
        names << action->objectName();
        tips << action->toolTip();
    }
    EXPECT_EQ(names, QStringList({"Save", "Open", "Save_10+", "Open_10+", "about",
                                  "Справка  Microsoft Excel"}));
    EXPECT_EQ(tips, QStringList({"Сохранить кривую", "Загрузить кривую...", "Сохранить все кривые",
                                 "Загрузить все кривые...", "О программе", "Вызов справки"}));
    // A button and the menu item it repeats run the same command.
    for (const auto& [button, item] : {std::pair{"Save", "mnuFileSave"},
                                       {"Open", "mnuFileOpen"},
                                       {"Save_10+", "mnuFileSaveAll"},
                                       {"Open_10+", "mnuFileOpenAll"}}) {
        Find<QAction>(button)->trigger();
        Find<QAction>(item)->trigger();
    }
    // Each name comes twice in a row, once for the button and once for its menu item; the command
    // that throws adds none.
    EXPECT_EQ(ran, QStringList({"save", "save", "open", "open", "save all", "save all"}));

    Find<QAction>("about")->trigger();
    EXPECT_EQ(abouts, 1);
    const QString help = QCoreApplication::applicationDirPath() + "/help.htm";
    EXPECT_EQ(Window->HelpFile, help); // the page beside the program
    // A run that stopped early may have left the page here, and then the first trigger would open
    // it.
    QFile::remove(help);
    QAction* helpButton = Find<QAction>("Справка  Microsoft Excel");
    helpButton->trigger(); // no help file: nothing
    EXPECT_TRUE(opened.isEmpty());
    // An empty file will do, since the hook records the path and reads nothing.
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    helpButton->trigger(); // the help button opens help, whatever its name says
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], help);
    QFile::remove(help);
}

TEST_F(Form2Test, PlotWithNothingToDrawOpensNoWindow) {
    int shown = 0, ended = 0;
    Window->ShowGraph = [&] { ++shown; };
    Window->EndEditLink = [&] { ++ended; };
    // The grid is still empty, so the command must stop before both hooks: the edit link is not
    // ended for a plot that does not come.
    Click("Command2");
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(ended, 0);
    // A single cell in column 0, with nothing beside it, is already enough to draw.
    State.Grid.Cell(1, 0) = "1";
    Find<QAction>("mnuFilePlot")->trigger();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(shown, 1);
}

// Each command, from its menu item, its toolbar button or its button, runs
// once and shows the model once, the plot before the graph window opens. Every
// showing refreshes the grid's header once.
TEST_F(Form2Test, EveryCommandRunsAndShowsTheModelOnce) {
    QSignalSpy shown(Find<QTableView>("MSFlexGrid1")->model(),
                     &QAbstractItemModel::headerDataChanged);
    int ran = 0;
    const auto count = [&] { ++ran; };
    Window->SaveCurveCommand = Window->LoadCurveCommand = count;
    Window->SaveAllCommand = Window->LoadAllCommand = Window->EditTableCommand = count;
    Window->ShowAbout = count;
    Window->PickColour = [&](int) -> std::optional<int> {
        ++ran;
        return 255;
    };
    Window->OpenUrl = [&](const QString&, std::function<void()>) { ++ran; };
    QTemporaryDir dir;
    Window->HelpFile = dir.filePath("help.htm");
    QFile help(Window->HelpFile);
    ASSERT_TRUE(help.open(QIODevice::WriteOnly));
    help.close();
    qsizetype shownAtGraph = -1;
    Window->ShowGraph = [&] {
        ++ran;
        shownAtGraph = shown.count();
    };
    State.Grid.Cell(1, 0) = "1"; // a curve to plot

    const struct {
        const char* Name;
        bool Button; // a push button; else an action
        int Runs;    // the seams it calls: 0 for the curve steps
    } cases[] = {{"mnuFilePlot", false, 1},    {"Command2", true, 1},
                 {"mnuFileOpen", false, 1},    {"Open", false, 1},
                 {"mnuFileSave", false, 1},    {"Save", false, 1},
                 {"mnuFileOpenAll", false, 1}, {"Open_10+", false, 1},
                 {"mnuFileSaveAll", false, 1}, {"Save_10+", false, 1},
                 {"mnuFileEdit", false, 1},    {"Command1", true, 1},
                 {"mnuFileColor", false, 1},   {"Command6", true, 1},
                 {"mnuFileNext", false, 0},    {"Command3", true, 0},
                 {"mnuFilePrevius", false, 0}, {"Command7", true, 0},
                 {"mnuHelpTopic", false, 1},   {"Справка  Microsoft Excel", false, 1},
                 {"mnuHelpAbout", false, 1},   {"about", false, 1},
                 {"mnuFileExit", false, 0}};
    for (const auto& c : cases) {
        shown.clear();
        ran = 0;
        shownAtGraph = -1;
        if (c.Button)
            Click(c.Name);
        else
            Find<QAction>(c.Name)->trigger();
        EXPECT_EQ(shown.count(), 1) << c.Name;
        EXPECT_EQ(ran, c.Runs) << c.Name;
        if (QByteArrayView(c.Name) == "mnuFilePlot" || QByteArrayView(c.Name) == "Command2") {
            EXPECT_EQ(shownAtGraph, 1) << c.Name;
        }
    }
    // With nothing to draw, the plot shows the model once and opens nothing.
    State.Table(1, ColX, RowExcluded) = " 1";
    State.Controls.Check1 = 1;
    shown.clear();
    ran = 0;
    Click("Command2");
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(ran, 0);
}

TEST_F(Form2Test, KeyboardStartsOnTheNameAndTabMovesThroughTheGrid) {
    Window->show();
    // Focus needs an active window; without one focusWidget() would be null and the checks below
    // would say nothing about the tab order.
    QApplication::setActiveWindow(Window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    auto* grid = Find<QTableView>("MSFlexGrid1");
    auto* name = Find<QLineEdit>("Text4");
    EXPECT_EQ(QApplication::focusWidget(), name);

    QTest::keyClick(name, Qt::Key_Tab, Qt::ShiftModifier); // back into the grid
    ASSERT_EQ(QApplication::focusWidget(), grid);
    // Starts from a known cell: Down gives row 1 and Right column 1, hence index (1, 1).
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Down); // arrows move inside it
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentIndex(), grid->model()->index(1, 1));
    EXPECT_EQ(QApplication::focusWidget(), grid);
    // A QTableView by default uses Tab to step through its cells, which would trap the keyboard in
    // the grid.
    QTest::keyClick(grid, Qt::Key_Tab); // and Tab leaves it, forwards
    EXPECT_EQ(QApplication::focusWidget(), name);
    QTest::keyClick(name, Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(grid, Qt::Key_Tab, Qt::ShiftModifier); // and backwards
    EXPECT_NE(QApplication::focusWidget(), grid);
    EXPECT_NE(QApplication::focusWidget(), nullptr);
}

TEST_F(Form2Test, TheLabelsUnderTheGridNeverOverlap) {
    auto* count = Find<QLabel>("Label8");
    auto* maximum = Find<QLabel>("Label7");
    // The places for the start text, a count of 0, serve as the reference for all the counts
    // below.
    const QRect countPlace = count->geometry(), maximumPlace = maximum->geometry();
    const QWidget* frame = maximum->parentWidget();
    // 99 to 100 and 999 to 1000 are the steps where the text grows by a digit.
    for (int points : {0, 99, 100, 999, 1000}) {
        State.Controls.Label8 = PointsLabelText(points);
        Window->ShowModel();
        EXPECT_FALSE(count->geometry().intersects(maximum->geometry())) << points;
        // Both stay whole inside the frame, on their row.
        EXPECT_GE(count->x(), frame->contentsRect().left()) << points;
        // The limit is the larger of the two edges, so a maximum label that the layout itself puts
        // past the frame's contents still passes, but may go no further.
        EXPECT_LE(maximum->geometry().right(),
                  std::max(maximumPlace.right(), frame->contentsRect().right()))
            << points;
        EXPECT_EQ(count->y(), countPlace.y());
        EXPECT_EQ(maximum->y(), maximumPlace.y());
    }
    // Comes after the longest text, so a shift made for 1000 points must be undone and not kept.
    State.Controls.Label8 = PointsLabelText(3);
    Window->ShowModel();
    // Short counts leave both where the layout has them.
    EXPECT_EQ(count->pos(), countPlace.topLeft());
    EXPECT_EQ(maximum->geometry(), maximumPlace);
}

TEST_F(Form2Test, NoMaximizeButton) {
    // CustomizeWindowHint drops the default title bar buttons, so minimize and close have to be
    // asked for by their own flags.
    const Qt::WindowFlags flags = Window->windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint); // only the buttons asked for
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
}

TEST_F(Form2Test, TheAutoZoomListOpensOnTheShownValue) {
    auto* combo = Find<QComboBox>("Combo1");
    Window->show();
    // The rows go in steps of 10% from row 0, so 20% is row 1 and 70% row 6. 25% is not in the
    // list: no row is current, and the text must still stay.
    for (const auto& [text, row] : {std::pair{"20%", 1}, {"70%", 6}, {"25%", -1}}) {
        State.Controls.Combo1 = text;
        Window->ShowModel();
        combo->showPopup();
        EXPECT_EQ(combo->view()->currentIndex().row(), row) << text;
        EXPECT_EQ(combo->currentText(), text); // opening changes nothing shown
        combo->hidePopup();
    }
}

// The misspellings, the odd names and the extra blanks below are the
// program's own and stay as they are.
TEST_F(Form2Test, MenusCarryTheirNamesCaptionsAndShortcuts) {
    // One flat list in menu order: two fields for a menu, three for an item, the last one empty if
    // it has no shortcut. A moved, added or renamed entry fails the comparison.
    QStringList items;
    for (QAction* menu : Window->menuBar()->actions()) {
        items << menu->menu()->objectName() + "|" + menu->text();
        for (QAction* item : menu->menu()->actions())
            if (!item->isSeparator())
                items << item->objectName() + "|" + item->text() + "|" +
                             item->shortcut().toString();
    }
    EXPECT_EQ(
        items,
        QStringList(
            {"mnuFile|Кривая", "mnuFilePlot|Построить кривые|F5",
             "mnuFileOpen|Загрузить кривую...|Ctrl+O", "mnuFileSave|Сохранить кривую|Ctrl+S",
             "mnuFileOpenAll|Загрузить все кривые...|Ctrl+Shift+O",
             "mnuFileSaveAll|Сохранить все кривые|Ctrl+Shift+S", "mnuFileExit|Выход|Ctrl+Q",
             "mnuEdit|Правка", "mnuFileEdit|Редактировать таблицу|Ctrl+E",
             "mnuFileColor|Выбрать цвет кривой|", "mnuFilePrevius|Предыдующая кривая|Ctrl+PgUp",
             "mnuFileNext|Следующая кривая|Ctrl+PgDown", "mnuHelp|Помошь",
             "mnuHelpTopic|Вызов справки|F1", "mnuHelpAbout|О программе|"}));
}

TEST_F(Form2Test, FramesCarryTheirCaptions) {
    // The titles are compared exactly, so the double blank in Frame1 and the blanks at the end of
    // Frame2 and Frame3 count.
    for (const auto& [frame, caption] : {std::pair{"Frame1", "Толщина  и цвет кривой"},
                                         {"Frame2", "Таблица кривой №   "},
                                         {"Frame3", "Операции с кривой "},
                                         {"Frame4", "Автоувеличение"},
                                         {"Frame5", "Параметры графика"},
                                         {"Frame6", "Особый тип кривой"}})
        EXPECT_EQ(Find<QGroupBox>(frame)->title(), caption) << frame;
}

} // namespace
} // namespace kurvix

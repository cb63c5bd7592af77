// The building of the editor window's menus and toolbar.
#include "form2.h"
#include "units.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>
#include <algorithm>

namespace kurvix {

// A row of the menus: a menu (a row without a command), whose items follow
// it, an item, or a separator (a row without a name). An item's command is
// whole: it runs through Run once, itself or in the method it calls.
struct Form2::MenuItem {
    const char* Name = nullptr;
    const char* Caption = nullptr;
    QKeySequence Keys = {};
    std::function<void()> Command = {};
};

std::vector<Form2::MenuItem> Form2::MenuItems() {
    return {
        {"mnuFile", "Кривая"},
        {"mnuFilePlot", "Построить кривые", Qt::Key_F5, [this] { PlotCurves(); }},
        {},
        {"mnuFileOpen", "Загрузить кривую...", QKeySequence::Open,
         [this] { Run(LoadCurveCommand); }},
        {"mnuFileSave", "Сохранить кривую", QKeySequence::Save, [this] { Run(SaveCurveCommand); }},
        {},
        {"mnuFileOpenAll", "Загрузить все кривые...",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), [this] { Run(LoadAllCommand); }},
        {"mnuFileSaveAll", "Сохранить все кривые", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         [this] { Run(SaveAllCommand); }},
        {},
        {"mnuFileExit", "Выход", QKeySequence(Qt::CTRL | Qt::Key_Q),
         [this] { Run([this] { close(); }); }},
        {"mnuEdit", "Правка"},
        // The Edit menu's items are named mnuFile... on purpose, and pinned by tests.
        {"mnuFileEdit", "Редактировать таблицу", QKeySequence(Qt::CTRL | Qt::Key_E),
         [this] { Run(EditTableCommand); }},
        {},
        {"mnuFileColor", "Выбрать цвет кривой", {}, [this] { ChooseColour(); }},
        {},
        // "mnuFilePrevius" and "Предыдующая" are spelt so on purpose, and pinned by tests.
        {"mnuFilePrevius", "Предыдующая кривая", QKeySequence(Qt::CTRL | Qt::Key_PageUp),
         [this] { PreviousCurveCommand(); }},
        {"mnuFileNext", "Следующая кривая", QKeySequence(Qt::CTRL | Qt::Key_PageDown),
         [this] { NextCurveCommand(); }},
        // "Помошь" is spelt so on purpose, and pinned by tests: do not correct it.
        {"mnuHelp", "Помошь"},
        {"mnuHelpTopic", "Вызов справки", QKeySequence::HelpContents,
         [this] { Run([this] { OpenHelp(); }); }},
        {},
        {"mnuHelpAbout", "О программе", {}, [this] { Run([this] { OpenAbout(); }); }},
    };
}

void Form2::BuildMenusAndToolbar(QWidget* client) {
    const std::vector<MenuItem> items = MenuItems();
    BuildMenus(items);
    BuildToolbar(client, items);
}

void Form2::BuildMenus(const std::vector<MenuItem>& items) {
    QMenu* menu = nullptr;
    for (const MenuItem& item : items) {
        if (!item.Name) {
            menu->addSeparator();
        } else if (!item.Command) {
            menu = menuBar()->addMenu(QString::fromUtf8(item.Caption));
            menu->setObjectName(item.Name);
        } else {
            QAction* action = menu->addAction(QString::fromUtf8(item.Caption));
            action->setObjectName(item.Name);
            action->setShortcut(item.Keys);
            CommandActions.push_back(action);
            connect(action, &QAction::triggered, this, item.Command);
        }
    }
}

void Form2::BuildPasteCommand() {
    auto* paste = PasteAction = new QAction(QStringLiteral("Вставить точки"), this);
    paste->setObjectName("mnuPastePoints");
    paste->setShortcut(QKeySequence::Paste);
    // Everywhere in the window; in a text box only when the clipboard holds a
    // table of numbers (eventFilter), else the box pastes the text itself.
    paste->setShortcutContext(Qt::WindowShortcut);
    connect(paste, &QAction::triggered, this, [this] { PastePointsCommand(); });
    addAction(paste);
    GridView->addAction(paste);
    GridView->setContextMenuPolicy(Qt::ActionsContextMenu);
    setAcceptDrops(true);
}

void Form2::BuildToolbar(QWidget* client, const std::vector<MenuItem>& items) {
    auto* toolbar = new QToolBar(client);
    toolbar->setObjectName("Toolbar1");
    toolbar->setGeometry(0, 0, Px(9075), Px(360));
    toolbar->setIconSize(QSize(16, 16));
    toolbar->setMovable(false);
    // Each button repeats a menu item: the item's caption is its tool tip, and
    // it runs the item's command.
    const struct {
        const char* Name;
        const char* Icon;
        const char* Item;
    } buttons[] = {{"Save", "save", "mnuFileSave"},
                   {"Open", "open", "mnuFileOpen"},
                   {"Save_10+", "save_all", "mnuFileSaveAll"},
                   {"Open_10+", "open_all", "mnuFileOpenAll"},
                   {"about", "about", "mnuHelpAbout"},
                   // The name and its two blanks are intended, and pinned by tests.
                   {"Справка  Microsoft Excel", "help", "mnuHelpTopic"}};
    for (const auto& b : buttons) {
        const auto item = std::find_if(items.begin(), items.end(), [&](const MenuItem& i) {
            return i.Name && qstrcmp(i.Name, b.Item) == 0;
        });
        QAction* action =
            toolbar->addAction(QIcon(QStringLiteral(":/icons/%1.svg").arg(b.Icon)), {});
        action->setObjectName(QString::fromUtf8(b.Name));
        action->setToolTip(QString::fromUtf8(item->Caption));
        connect(action, &QAction::triggered, this, item->Command);
    }
    // Two lines under the toolbar part it from the frames.
    auto* dark = new QFrame(client);
    dark->setGeometry(0, Px(360), Px(9075), 1);
    dark->setStyleSheet(QStringLiteral("background: #808080;"));
    auto* light = new QFrame(client);
    light->setGeometry(0, Px(370), Px(9075), 1);
    light->setAutoFillBackground(true);
}

} // namespace kurvix

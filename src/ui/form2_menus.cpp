// The building of the editor window's menus and toolbar.
#include "form2.h"
#include "units.h"

#include <QAction>
#include <QFrame>
#include <QMenuBar>
#include <QTableView>
#include <QToolBar>

namespace kurvix {

void Form2::BuildMenus() {
    struct Item {
        const char* Name;
        QString Caption;
        std::function<void()> Command;
        QKeySequence Keys;
    };
    auto addMenu = [this](const char* name, const QString& caption,
                          const std::vector<Item>& items) {
        QMenu* menu = menuBar()->addMenu(caption);
        menu->setObjectName(name);
        for (const Item& item : items) {
            if (!item.Name) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(item.Caption);
            action->setObjectName(item.Name);
            action->setShortcut(item.Keys);
            connect(action, &QAction::triggered, this,
                    [this, command = item.Command] { Run(command); });
        }
    };
    addMenu(
        "mnuFile", QStringLiteral("Кривая"),
        {{"mnuFilePlot", QStringLiteral("Построить кривые"), [this] { PlotCurves(); }, Qt::Key_F5},
         {},
         {"mnuFileOpen", QStringLiteral("Загрузить кривую..."), [this] { Run(LoadCurveCommand); },
          QKeySequence::Open},
         {"mnuFileSave", QStringLiteral("Сохранить кривую"), [this] { Run(SaveCurveCommand); },
          QKeySequence::Save},
         {},
         {"mnuFileOpenAll", QStringLiteral("Загрузить все кривые..."),
          [this] { Run(LoadAllCommand); }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
         {"mnuFileSaveAll", QStringLiteral("Сохранить все кривые"), [this] { Run(SaveAllCommand); },
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
         {},
         {"mnuFileExit", QStringLiteral("Выход"), [this] { close(); },
          QKeySequence(Qt::CTRL | Qt::Key_Q)}});
    addMenu(
        "mnuEdit", QStringLiteral("Правка"),
        {{"mnuFileEdit", QStringLiteral("Редактировать таблицу"), [this] { Run(EditTableCommand); },
          QKeySequence(Qt::CTRL | Qt::Key_E)},
         {},
         {"mnuFileColor", QStringLiteral("Выбрать цвет кривой"), [this] { ChooseColour(); }, {}},
         {},
         {"mnuFilePrevius", QStringLiteral("Предыдующая кривая"),
          [this] { PreviousCurveCommand(); }, QKeySequence(Qt::CTRL | Qt::Key_PageUp)},
         {"mnuFileNext", QStringLiteral("Следующая кривая"), [this] { NextCurveCommand(); },
          QKeySequence(Qt::CTRL | Qt::Key_PageDown)}});
    addMenu("mnuHelp", QStringLiteral("Помошь"),
            {{"mnuHelpTopic", QStringLiteral("Вызов справки"), [this] { OpenHelp(); },
              QKeySequence::HelpContents},
             {},
             {"mnuHelpAbout", QStringLiteral("О программе"), [this] { OpenAbout(); }, {}}});
}

void Form2::BuildPasteCommand() {
    auto* paste = new QAction(QStringLiteral("Вставить точки"), this);
    paste->setObjectName("mnuPastePoints");
    paste->setShortcut(QKeySequence::Paste);
    // A text box with the focus takes Ctrl+V itself; everywhere else it pastes points.
    paste->setShortcutContext(Qt::WindowShortcut);
    connect(paste, &QAction::triggered, this, [this] { PastePointsCommand(); });
    addAction(paste);
    GridView->addAction(paste);
    GridView->setContextMenuPolicy(Qt::ActionsContextMenu);
    setAcceptDrops(true);
}

void Form2::BuildToolbar(QWidget* client) {
    auto* toolbar = new QToolBar(client);
    toolbar->setObjectName("Toolbar1");
    toolbar->setGeometry(0, 0, Px(9075), Px(360));
    toolbar->setIconSize(QSize(16, 16));
    toolbar->setMovable(false);
    struct Button {
        const char* Key;
        const char* Icon;
        const char* Tip;
    };
    for (const Button& b :
         {Button{"Save", "save", "Сохранить кривую"}, Button{"Open", "open", "Загрузить кривую..."},
          Button{"Save_10+", "save_all", "Сохранить все кривые"},
          Button{"Open_10+", "open_all", "Загрузить все кривые..."},
          Button{"about", "about", "О программе"},
          Button{"Справка  Microsoft Excel", "help", "Вызов справки"}}) {
        QAction* action =
            toolbar->addAction(QIcon(QStringLiteral(":/icons/%1.svg").arg(b.Icon)), {});
        const QString key = QString::fromUtf8(b.Key);
        action->setObjectName(key);
        action->setToolTip(QString::fromUtf8(b.Tip));
        connect(action, &QAction::triggered, this, [this, key] { RunToolbarKey(key); });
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

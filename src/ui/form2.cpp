#include "form2.h"

#include "auto_zoom.h"
#include "curve_switching.h"
#include "data_file.h"
#include "editor_controls.h"
#include "form3.h"
#include "grid_view.h"
#include "help_window.h"
#include "items.h"
#include "painter_surface.h"
#include "plot_command.h"
#include "run_quietly.h"
#include "sample_box.h"
#include "system_open.h"
#include "typing_limit.h"
#include "units.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <QToolBar>

// The icons are linked from a static library: their registration must be asked for.
static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

namespace kurvix {
namespace {

const QColor DarkBlue(0, 0, 128);

// The sample line shown beside each option: Option5's is Line7, Option6's
// Line5 and Option7's Line6, as the layout numbers them.
constexpr std::array<int, 8> LineOfOption = {0, 1, 2, 3, 4, 7, 5, 6};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(Px(left), Px(top));
    label->adjustSize();
    return label;
}

QPushButton* PictureButton(QWidget* parent, const char* name, const char* icon, const QString& tip,
                           QRect rect) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
    button->setIconSize(QSize(24, 24));
    button->setToolTip(tip);
    button->setGeometry(rect);
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// The auto-zoom list opens on the value the box shows, typed or chosen; a
// typed value that is not in the list marks none.
class ThresholdBox : public QComboBox {
public:
    using QComboBox::QComboBox;
    void showPopup() override {
        QComboBox::showPopup();
        const int shown = findText(currentText());
        view()->setCurrentIndex(shown >= 0 ? model()->index(shown, 0) : QModelIndex());
    }
};

// A check box that also shows the third state (2) a stored number gives it;
// a click makes it clear or ticked, never the third state.
class SwitchBox : public QCheckBox {
public:
    SwitchBox(const QString& caption, QWidget* parent) : QCheckBox(caption, parent) {
        setTristate(true);
    }

protected:
    void nextCheckState() override {
        setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

Qt::CheckState CheckStateOf(int state) {
    return state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked;
}

QFont CaptionFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    return font;
}

} // namespace

Form2::Form2(ProgramState& state, QWidget* parent) : QMainWindow(parent), State(state) {
    InitResources();
    setObjectName("Form2");
    // A fixed single border: the window manager offers no maximize button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/icons/kurvix.svg")));
    auto* client = new QWidget(this);
    client->setFixedSize(Px(9075), Px(6975));
    setCentralWidget(client);

    BuildMenus();
    BuildToolbar(client);
    BuildTableFrame(client);
    BuildParameterFrames(client);
    BuildOperationFrame(client);
    BuildPasteCommand();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, [this] { Run(TimerTick); });

    PickColour = [this](int current) -> std::optional<int> {
        const QColor colour = QColorDialog::getColor(QtColour(current), this);
        if (!colour.isValid()) return std::nullopt;
        return ColourNumber(colour);
    };
    OpenUrl = OpenWithSystem;
    HelpFile = QCoreApplication::applicationDirPath() + QStringLiteral("/help.htm");
    ShowAbout = [this] {
        const auto open = [this](const QString& target) {
            if (OpenUrl) OpenUrl(target, {});
        };
        Form3 about(State.VersionText, BuildAboutSettings(), open, this);
        about.exec();
    };
    ShowModel();
    setFixedSize(sizeHint());
    // The curve's name is the first thing a user types.
    Text4->setFocus();
}

QWidget* Form2::Frame(QWidget* client, const char* name, const QString& caption, QRect rect) {
    auto* frame = new QGroupBox(caption, client);
    frame->setObjectName(name);
    frame->setGeometry(rect);
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1::title { color: #000080; }").arg(name));
    return frame;
}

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

void Form2::BuildTableFrame(QWidget* client) {
    QWidget* frame2 = Frame(client, "Frame2", QStringLiteral("Таблица кривой №   "),
                            PxRect(115, 480, 3615, 6375));
    frame2->setFont(CaptionFont());
    Label2 = MakeLabel(frame2, "Label2", QStringLiteral("1"), 2040, 0);
    Label2->setFont(CaptionFont());
    Label2->setStyleSheet(QStringLiteral("color: #000080;"));

    Grid = new GridModel(State.Grid, this);
    GridView = new QTableView(frame2);
    GridView->setObjectName("MSFlexGrid1");
    GridView->setModel(Grid);
    // The grid ends above the two labels under it instead of running under them.
    GridView->setGeometry(PxRect(240, 840, 3345, 6075 - 840 - 45));
    GridView->setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    GridView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid like any control; the arrows move inside it.
    GridView->setTabKeyNavigation(false);
    GridView->verticalHeader()->hide();
    GridView->verticalHeader()->setDefaultSectionSize(16);
    GridView->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridView->setColumnWidth(0, Px(1500));
    GridView->setColumnWidth(1, Px(1500));

    QFont small(QStringLiteral("MS Sans Serif"), 8);
    Label8 = MakeLabel(frame2, "Label8", {}, 360, 6075);
    Label7 = MakeLabel(frame2, "Label7", {}, 1560, 6075);
    for (QLabel* label : {Label8, Label7}) {
        label->setFont(small);
        label->setStyleSheet(QStringLiteral("color: #000080;"));
    }
}

void Form2::BuildParameterFrames(QWidget* client) {
    QWidget* frame5 =
        Frame(client, "Frame5", QStringLiteral("Параметры графика"), PxRect(3840, 480, 5175, 2130));
    MakeLabel(frame5, "Label1", QStringLiteral("Название кривой:"), 120, 360);
    MakeLabel(frame5, "Label15", QStringLiteral("Единицы измерения по горизонтали:"), 120, 720);
    MakeLabel(frame5, "Label5", QStringLiteral("Единицы измерения по вертикали:"), 120, 1080);

    QFont mono(QStringLiteral("Courier New"));
    mono.setPointSizeF(9.75);
    auto textBox = [&](const char* name, QString EditorControls::*field, int maxLength,
                       QRect rect) {
        auto* box = new QLineEdit(client);
        box->setObjectName(name);
        box->setFont(mono);
        new TypingLimit(box, maxLength);
        box->setGeometry(rect);
        // Only what the curve files can hold may be typed.
        connect(box, &QLineEdit::textEdited, this, [this, box, field](const QString& text) {
            const QString kept = FilterTypedText(text);
            if (kept != text) {
                const int cursor = box->cursorPosition() - int(text.size() - kept.size());
                TypingLimit::ShowWhole(box, kept);
                box->setCursorPosition(std::max(0, cursor));
            }
            State.Controls.*field = kept;
        });
        return box;
    };
    Text4 = textBox("Text4", &EditorControls::Text4, 10, PxRect(7080, 840, 1335, 285));
    Text8 = textBox("Text8", &EditorControls::Text8, 8, PxRect(7320, 1200, 1095, 285));
    Text7 = textBox("Text7", &EditorControls::Text7, 8, PxRect(7320, 1560, 1095, 285));

    auto checkBox = [&](QWidget* parent, int number, const QString& caption, int left, int top) {
        auto* box = new SwitchBox(caption, parent);
        box->setObjectName(QStringLiteral("Check%1").arg(number));
        box->move(Px(left), Px(top));
        box->adjustSize();
        connect(box, &QCheckBox::clicked, this, [this, number, box] {
            const int state = box->checkState() == Qt::Checked ? 1 : 0;
            EditorControls& c = State.Controls;
            switch (number) {
            case 1:
                c.Check1 = state;
                break;
            case 2:
                c.Check2 = state;
                break;
            case 3:
                SetCheck3(State, state);
                break;
            case 4:
                SetCheck4(State, state);
                break;
            case 5:
                SetCheck5(c, state);
                break;
            }
            ShowModel();
        });
        Check[number] = box;
    };
    checkBox(client, 1, QStringLiteral("Не включать кривую в общий график кривых"), 3960, 1920);
    checkBox(client, 2, QStringLiteral("Не выделять точки при построении кривой"), 3960, 2280);

    QWidget* frame1 = Frame(client, "Frame1", QStringLiteral("Толщина  и цвет кривой"),
                            PxRect(3840, 2640, 2655, 1335));
    QWidget* frame6 = Frame(client, "Frame6", QStringLiteral("Особый тип кривой"),
                            PxRect(6600, 2640, 2415, 1335));
    struct Row {
        QWidget* Parent;
        const char* Box;
        int Left, Top, Width, LineWidth;
        int Style; // the drawing's line style
    };
    const Row rows[8] = {{},
                         {frame1, "Label3", 120, 360, 1140, 1, 0},
                         {frame1, "Label9", 120, 600, 1140, 2, 0},
                         {frame1, "Label10", 120, 840, 1140, 3, 0},
                         {frame6, "Label4", 120, 720, 975, 1, 0},
                         {frame6, "Label17", 1260, 720, 975, 1, 1},
                         {frame6, "Label16", 120, 1020, 975, 1, 2},
                         {frame6, "Label18", 1260, 1020, 975, 1, 3}};
    for (int k = 1; k <= 7; ++k) {
        const Row& r = rows[k];
        auto* option = new QRadioButton(r.Parent);
        option->setObjectName(QStringLiteral("Option%1").arg(k));
        option->setAutoExclusive(false);
        option->setGeometry(PxRect(r.Left, r.Top, 255, 210));
        connect(option, &QRadioButton::clicked, this, [this, k] {
            SelectOption(State.Controls, k);
            ShowModel();
        });
        Option[k] = option;
        auto* box = new SampleBox(r.LineWidth, r.Style, r.Parent);
        box->setObjectName(r.Box);
        box->setGeometry(PxRect(r.Left + 285, r.Top, r.Width - 285, 210));
        box->Clicked = [this, k] {
            ClickSampleBox(State.Controls, k);
            ShowModel();
        };
        Line[LineOfOption[k]] = box;
    }
    MakeLabel(frame1, "Label11", QStringLiteral("Выбрать цвет"), 1440, 960);
    auto* command6 = PictureButton(client, "Command6", "colour",
                                   QStringLiteral("Выбрать цвет кривой на графике"),
                                   PxRect(5520, 3000, 495, 495));
    connect(command6, &QPushButton::clicked, this, [this] { ChooseColour(); });
    checkBox(frame6, 5, QStringLiteral("Ломаная линия"), 120, 360);

    QWidget* frame4 =
        Frame(client, "Frame4", QStringLiteral("Автоувеличение"), PxRect(3840, 3960, 5175, 1215));
    auto* image1 = new QLabel(frame4);
    image1->setObjectName("Image1");
    image1->setGeometry(PxRect(120, 310, 1140, 750));
    image1->setPixmap(QIcon(QStringLiteral(":/icons/zoom.svg")).pixmap(image1->size()));
    MakeLabel(frame4, "Label19", QStringLiteral("При отношении график/экран менее:"), 1440, 240);
    Combo1 = new ThresholdBox(frame4);
    Combo1->setObjectName("Combo1");
    Combo1->setEditable(true);
    Combo1->addItems({"10%", "20%", "30%", "40%", "50%", "60%", "70%"});
    Combo1->setGeometry(Px(4440), Px(200), Px(635), 21);
    // A narrow arrow leaves the 42-pixel box room for its text.
    Combo1->setStyleSheet(QStringLiteral(
        "QComboBox { padding: 0px 0px 0px 2px; } QComboBox::drop-down { width: 10px; }"));
    connect(Combo1, &QComboBox::editTextChanged, this,
            [this](const QString& text) { State.Controls.Combo1 = text; });
    checkBox(client, 3, QStringLiteral("Автоувеличение по вертикали"), 5520, 4485);
    checkBox(client, 4, QStringLiteral("Автоувеличение по горизонтали"), 5520, 4800);
}

void Form2::BuildOperationFrame(QWidget* client) {
    QWidget* frame3 = Frame(client, "Frame3", QStringLiteral("Операции с кривой "),
                            PxRect(3840, 5160, 5175, 1695));
    struct Operation {
        const char* Name;
        const char* Icon;
        const char* Tip;
        const char* Label;
        const char* Caption;
        int Left, Top;
        std::function<void()> Command;
    };
    const Operation operations[] = {
        {"Command1", "edit_table", "Редактировать таблицу кривой через MS Excel", "Label13",
         "Редактировать таблицу", 3960, 5520, [this] { Run(EditTableCommand); }},
        {"Command2", "plot", "Построить графики кривых", "Label12", "Построить кривые", 3960, 6120,
         [this] { PlotCurves(); }},
        {"Command3", "next", "Перейти к таблице и параметрам следующей кривой", "Label6",
         "Следующая кривая", 6600, 5520, [this] { NextCurveCommand(); }},
        {"Command7", "previous", "Перейти к таблице и параметрам предыдущей кривой", "Label14",
         "Предыдущая кривая", 6600, 6120, [this] { PreviousCurveCommand(); }}};
    for (const Operation& op : operations) {
        auto* button = PictureButton(client, op.Name, op.Icon, QString::fromUtf8(op.Tip),
                                     PxRect(op.Left, op.Top, 495, 495));
        connect(button, &QPushButton::clicked, this,
                [this, command = op.Command] { Run(command); });
        QLabel* label = MakeLabel(frame3, op.Label, QString::fromUtf8(op.Caption),
                                  op.Left - 3840 + 615, op.Top - 5160 + 150);
        label->raise();
    }
    for (QWidget* w : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QGroupBox*>(w)) w->raise();
}

void Form2::Run(const std::function<void()>& command) {
    if (!command) return;
    RunQuietly(command);
    ShowModel();
}

void Form2::ShowModel() {
    const EditorControls& c = State.Controls;
    setWindowTitle(c.Caption);
    for (QLineEdit* box : {Text4, Text7, Text8})
        box->blockSignals(true);
    if (Text4->text() != c.Text4) TypingLimit::ShowWhole(Text4, c.Text4);
    if (Text8->text() != c.Text8) TypingLimit::ShowWhole(Text8, c.Text8);
    if (Text7->text() != c.Text7) TypingLimit::ShowWhole(Text7, c.Text7);
    for (QLineEdit* box : {Text4, Text7, Text8})
        box->blockSignals(false);

    const int checks[] = {0, c.Check1, c.Check2, c.Check3, c.Check4, c.Check5};
    for (int k = 1; k <= 5; ++k)
        Check[k]->setCheckState(CheckStateOf(checks[k]));
    for (int k = 1; k <= 7; ++k) {
        Option[k]->setChecked(c.Option[k].Selected);
        Option[k]->setEnabled(c.Option[k].Enabled);
        Line[k]->SetColour(QtColour(c.LineColour[k]));
    }
    Label2->setText(c.Label2);
    Label2->adjustSize();
    Label7->setText(c.Label7);
    Label7->adjustSize();
    Label8->setText(c.Label8);
    Label8->adjustSize();
    PlaceCountLabels();
    if (Combo1->currentText() != c.Combo1) {
        Combo1->blockSignals(true);
        Combo1->setEditText(c.Combo1);
        Combo1->blockSignals(false);
    }
    if (Timer1->isActive() != c.Timer1) c.Timer1 ? Timer1->start() : Timer1->stop();
    Grid->Refresh();
}

// A long count (from 100 points up) pushes the maximum to its right; where the
// maximum would then leave the frame, both move left as far as needed.
void Form2::PlaceCountLabels() {
    const int gap = Px(60);
    int count = Px(360);
    int maximum = std::max(Px(1560), count + Label8->width() + gap);
    const QRect inside = Label8->parentWidget()->contentsRect();
    const int end = std::max(Px(1560) + Label7->width(), inside.right() + 1);
    const int over = maximum + Label7->width() - end;
    if (over > 0) {
        const int shift = std::min(over, count - inside.left());
        count -= shift;
        maximum -= shift;
    }
    Label8->move(count, Label8->y());
    Label7->move(maximum, Label7->y());
}

void Form2::PlotCurves() {
    if (!PreparePlot(State)) {
        ShowModel();
        return;
    }
    if (EndEditLink) EndEditLink();
    ShowModel();
    if (ShowGraph) ShowGraph();
}

void Form2::NextCurveCommand() {
    NextCurve(State);
    ShowModel();
}

void Form2::PreviousCurveCommand() {
    PreviousCurve(State);
    ShowModel();
}

void Form2::ChooseColour() {
    if (!PickColour) return;
    if (const std::optional<int> colour = PickColour(State.Controls.LineColour[1]))
        SetLineColours(State.Controls, *colour);
    ShowModel();
}

void Form2::OpenAbout() {
    if (ShowAbout) ShowAbout();
}

void Form2::OpenHelp() {
    const QString help = HelpFile;
    // A missing help file does nothing visible. Where the system cannot show
    // the page, the program's own window does.
    if (!QFile::exists(help) || !OpenUrl) return;
    OpenUrl(help, [this, window = QPointer<Form2>(this), help] {
        if (!window) return;
        if (HelpWindow) {
            HelpWindow->raise();
            HelpWindow->activateWindow();
        } else {
            HelpWindow = ShowHelpWindow(help, this);
        }
    });
}

void Form2::PastePointsCommand() {
    const QString text = QGuiApplication::clipboard()->text();
    Run([&] { PastePoints(State, text); });
}

namespace {

// The one local file of a drop that Kurvix can load, or the empty text.
QString DroppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().front();
    const QString path = url.isLocalFile() ? url.toLocalFile() : QString();
    const QString type = QFileInfo(path).suffix().toLower();
    return type == u"cva" || type == u"cvo" || IsDataFileName(path) ? path : QString();
}

} // namespace

void Form2::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void Form2::dropEvent(QDropEvent* event) {
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    Run([&] { OpenDroppedFile(State, path); });
}

void Form2::RunToolbarKey(const QString& key) {
    if (key == u"Save")
        Run(SaveCurveCommand);
    else if (key == u"Open")
        Run(LoadCurveCommand);
    else if (key == u"Save_10+")
        Run(SaveAllCommand);
    else if (key == u"Open_10+")
        Run(LoadAllCommand);
    else if (key == u"about")
        OpenAbout();
    else if (key == QStringLiteral("Справка  Microsoft Excel"))
        OpenHelp();
}

} // namespace kurvix

// The building of the editor window's frames and their controls, from tables
// of their names, captions and places.
#include "auto_zoom.h"
#include "editor_controls.h"
#include "form2.h"
#include "grid_view.h"
#include "items.h"
#include "sample_box.h"
#include "typing_limit.h"
#include "units.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

namespace kurvix {
namespace {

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

// A group box with its caption in dark blue.
QWidget* Frame(QWidget* client, const char* name, const QString& caption, QRect rect) {
    auto* frame = new QGroupBox(caption, client);
    frame->setObjectName(name);
    frame->setGeometry(rect);
    frame->setStyleSheet(QStringLiteral("QGroupBox#%1::title { color: #000080; }").arg(name));
    return frame;
}

// A frame of the client area, by its name.
QWidget* FrameOf(QWidget* client, const char* name) {
    return client->findChild<QGroupBox*>(name, Qt::FindDirectChildrenOnly);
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

QFont CaptionFont() {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    return font;
}

// What a row of the parameter frames' table builds.
enum class Kind {
    Frame,        // a group box on the client area
    Label,        // a text that takes its own size
    TextBoxes,    // the curve's name and its units: Text4, Text8, Text7
    Check,        // a check box that takes its own size; Number: its number
    Options,      // Option1 .. Option7 with their sample lines, in Frame1 and Frame6
    ColourButton, // the picture button that opens the colour dialog; Caption: its tool tip
    Image,        // a picture of the icons
    Threshold,    // the auto-zoom threshold's list
};

// One row: what is built, its name, the frame it lies in (none: the client
// area), its caption, its place in form units (a control that takes its own
// size gives only its top-left corner), its number and its icon.
struct ControlRow {
    Kind Type;
    const char* Name = nullptr;
    const char* Parent = nullptr;
    const char* Caption = nullptr;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Number = 0;
    const char* Icon = nullptr;
};

// The controls right of the grid, in the order they are built, which is the
// order Tab moves through them.
const ControlRow ParameterControls[] = {
    {Kind::Frame, "Frame5", nullptr, "Параметры графика", 3840, 480, 5175, 2130},
    {Kind::Label, "Label1", "Frame5", "Название кривой:", 120, 360},
    {Kind::Label, "Label15", "Frame5", "Единицы измерения по горизонтали:", 120, 720},
    {Kind::Label, "Label5", "Frame5", "Единицы измерения по вертикали:", 120, 1080},
    {Kind::TextBoxes},
    {Kind::Check, "Check1", nullptr, "Не включать кривую в общий график кривых", 3960, 1920, 0, 0,
     1},
    {Kind::Check, "Check2", nullptr, "Не выделять точки при построении кривой", 3960, 2280, 0, 0,
     2},
    // The two blanks are intended, and pinned by tests: keep them.
    {Kind::Frame, "Frame1", nullptr, "Толщина  и цвет кривой", 3840, 2640, 2655, 1335},
    {Kind::Frame, "Frame6", nullptr, "Особый тип кривой", 6600, 2640, 2415, 1335},
    {Kind::Options},
    {Kind::Label, "Label11", "Frame1", "Выбрать цвет", 1440, 960},
    {Kind::ColourButton, "Command6", nullptr, "Выбрать цвет кривой на графике", 5520, 3000, 495,
     495, 0, "colour"},
    {Kind::Check, "Check5", "Frame6", "Ломаная линия", 120, 360, 0, 0, 5},
    {Kind::Frame, "Frame4", nullptr, "Автоувеличение", 3840, 3960, 5175, 1215},
    {Kind::Image, "Image1", "Frame4", nullptr, 120, 310, 1140, 750, 0, "zoom"},
    {Kind::Label, "Label19", "Frame4", "При отношении график/экран менее:", 1440, 240},
    {Kind::Threshold, "Combo1", "Frame4", nullptr, 4440, 200, 635, 315},
    {Kind::Check, "Check3", nullptr, "Автоувеличение по вертикали", 5520, 4485, 0, 0, 3},
    {Kind::Check, "Check4", nullptr, "Автоувеличение по горизонтали", 5520, 4800, 0, 0, 4},
};

} // namespace

void Form2::BuildTableFrame(QWidget* client) {
    // The three closing blanks are intended, and pinned by tests: keep them.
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
    for (const ControlRow& row : ParameterControls) {
        QWidget* parent = row.Parent ? FrameOf(client, row.Parent) : client;
        const QString caption = QString::fromUtf8(row.Caption);
        const QRect place = PxRect(row.Left, row.Top, row.Width, row.Height);
        switch (row.Type) {
        case Kind::Frame:
            Frame(client, row.Name, caption, place);
            break;
        case Kind::Label:
            MakeLabel(parent, row.Name, caption, row.Left, row.Top);
            break;
        case Kind::TextBoxes:
            BuildTextBoxes(client);
            break;
        case Kind::Check:
            BuildCheckBox(parent, row.Name, row.Number, caption, place.topLeft());
            break;
        case Kind::Options:
            BuildOptions(client);
            break;
        case Kind::ColourButton:
            connect(PictureButton(parent, row.Name, row.Icon, caption, place),
                    &QPushButton::clicked, this, [this] { ChooseColour(); });
            break;
        case Kind::Image: {
            auto* image = new QLabel(parent);
            image->setObjectName(row.Name);
            image->setGeometry(place);
            image->setPixmap(
                QIcon(QStringLiteral(":/icons/%1.svg").arg(row.Icon)).pixmap(image->size()));
            break;
        }
        case Kind::Threshold:
            BuildThresholdBox(parent, row.Name, place);
            break;
        }
    }
}

void Form2::BuildTextBoxes(QWidget* client) {
    const struct {
        QLineEdit* Form2::*Box;
        const char* Name;
        QString EditorControls::*Field;
        int Limit;
        QRect Place;
    } boxes[] = {
        {&Form2::Text4, "Text4", &EditorControls::Text4, 10, PxRect(7080, 840, 1335, 285)},
        {&Form2::Text8, "Text8", &EditorControls::Text8, 8, PxRect(7320, 1200, 1095, 285)},
        {&Form2::Text7, "Text7", &EditorControls::Text7, 8, PxRect(7320, 1560, 1095, 285)}};
    QFont mono(QStringLiteral("Courier New"));
    mono.setPointSizeF(9.75);
    for (const auto& b : boxes) {
        auto* box = new QLineEdit(client);
        box->setObjectName(b.Name);
        box->setFont(mono);
        new TypingLimit(box, b.Limit);
        box->setGeometry(b.Place);
        // Only what the curve files can hold may be typed.
        connect(box, &QLineEdit::textEdited, this,
                [this, box, field = b.Field](const QString& text) {
                    const QString kept = FilterTypedText(text);
                    if (kept != text) {
                        const int cursor = box->cursorPosition() - int(text.size() - kept.size());
                        TypingLimit::ShowWhole(box, kept);
                        box->setCursorPosition(std::max(0, cursor));
                    }
                    State.Controls.*field = kept;
                });
        this->*b.Box = box;
    }
}

void Form2::BuildCheckBox(QWidget* parent, const char* name, int number, const QString& caption,
                          QPoint at) {
    auto* box = new SwitchBox(caption, parent);
    box->setObjectName(name);
    box->move(at);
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
}

void Form2::BuildOptions(QWidget* client) {
    struct Row {
        const char* Frame;
        const char* Box;
        int Left, Top, Width, LineWidth;
        int Style; // the drawing's line style
    };
    const Row rows[8] = {{},
                         {"Frame1", "Label3", 120, 360, 1140, 1, 0},
                         {"Frame1", "Label9", 120, 600, 1140, 2, 0},
                         {"Frame1", "Label10", 120, 840, 1140, 3, 0},
                         {"Frame6", "Label4", 120, 720, 975, 1, 0},
                         {"Frame6", "Label17", 1260, 720, 975, 1, 1},
                         {"Frame6", "Label16", 120, 1020, 975, 1, 2},
                         {"Frame6", "Label18", 1260, 1020, 975, 1, 3}};
    for (int k = 1; k <= 7; ++k) {
        const Row& r = rows[k];
        QWidget* frame = FrameOf(client, r.Frame);
        auto* option = new QRadioButton(frame);
        option->setObjectName(QStringLiteral("Option%1").arg(k));
        option->setAutoExclusive(false);
        option->setGeometry(PxRect(r.Left, r.Top, 255, 210));
        connect(option, &QRadioButton::clicked, this, [this, k] {
            SelectOption(State.Controls, k);
            ShowModel();
        });
        Option[k] = option;
        auto* box = new SampleBox(r.LineWidth, r.Style, frame);
        box->setObjectName(r.Box);
        box->setGeometry(PxRect(r.Left + 285, r.Top, r.Width - 285, 210));
        box->Clicked = [this, k] {
            ClickSampleBox(State.Controls, k);
            ShowModel();
        };
        Line[LineOfOption[k]] = box;
    }
}

void Form2::BuildThresholdBox(QWidget* parent, const char* name, QRect place) {
    Combo1 = new ThresholdBox(parent);
    Combo1->setObjectName(name);
    Combo1->setEditable(true);
    Combo1->addItems({"10%", "20%", "30%", "40%", "50%", "60%", "70%"});
    Combo1->setGeometry(place);
    // A narrow arrow leaves the 42-pixel box room for its text.
    Combo1->setStyleSheet(QStringLiteral(
        "QComboBox { padding: 0px 0px 0px 2px; } QComboBox::drop-down { width: 10px; }"));
    connect(Combo1, &QComboBox::editTextChanged, this,
            [this](const QString& text) { State.Controls.Combo1 = text; });
}

void Form2::BuildOperationFrame(QWidget* client) {
    // The closing blank is intended, and pinned by tests: keep it.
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
        connect(button, &QPushButton::clicked, this, op.Command);
        QLabel* label = MakeLabel(frame3, op.Label, QString::fromUtf8(op.Caption),
                                  op.Left - 3840 + 615, op.Top - 5160 + 150);
        label->raise();
    }
    for (QWidget* w : client->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QGroupBox*>(w)) w->raise();
}

} // namespace kurvix

#include "form2.h"

#include "curve_switching.h"
#include "data_file.h"
#include "editor_controls.h"
#include "fixed_window.h"
#include "form3.h"
#include "grid_view.h"
#include "help_window.h"
#include "painter_surface.h"
#include "path_bytes.h"
#include "plot_command.h"
#include "program_files.h"
#include "run_quietly.h"
#include "sample_box.h"
#include "system_open.h"
#include "typing_limit.h"
#include "units.h"

#include <QCheckBox>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QRadioButton>
#include <QTimer>
#include <algorithm>

// The icons are linked from a static library: their registration must be asked for.
static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

namespace kurvix {
namespace {

Qt::CheckState CheckStateOf(int state) {
    return state == 0 ? Qt::Unchecked : state == 1 ? Qt::Checked : Qt::PartiallyChecked;
}

// A table of numbers rather than a line of text: two lines or more, or cells
// split by a tab, in which the data reader finds at least one point.
bool HoldsPointTable(QStringView text) {
    const QStringView lines = text.trimmed();
    if (!lines.contains(u'\n') && !lines.contains(u'\r') && !lines.contains(u'\t')) return false;
    const DataTable table = ReadDataTable(text);
    return !table.Curves.empty() && !table.Curves.front().empty();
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

    BuildMenusAndToolbar(client);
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
    HelpFile =
        SharedFilesFolder(QCoreApplication::applicationDirPath()) + QStringLiteral("/help.htm");
    ShowAbout = [this] {
        const auto open = [this](const QString& target) {
            if (OpenUrl) OpenUrl(target, {});
        };
        Form3 about(State.VersionText, BuildAboutSettings(), open, this);
        about.exec();
    };
    ShowModel();
    setFixedSize(sizeHint());
    KeepUnmaximised(this);
    KeepKeysForTheWindow();
    // The curve's name is the first thing a user types.
    Text4->setFocus();
}

void Form2::KeepKeysForTheWindow() {
    for (QWidget* control : findChildren<QWidget*>())
        control->installEventFilter(this);
}

bool Form2::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride) return QMainWindow::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QKeySequence pressed(key->keyCombination());
    const auto bound = [&](const QAction* action) { return action->shortcuts().contains(pressed); };
    const bool windows =
        std::any_of(CommandActions.begin(), CommandActions.end(), bound) ||
        (bound(PasteAction) && HoldsPointTable(QGuiApplication::clipboard()->text()));
    if (!windows) return false;
    // Left unaccepted, the key is not the control's: the window's shortcut runs.
    event->ignore();
    return true;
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
    bool plotted = false;
    Run([&] {
        if (!PreparePlot(State)) return;
        if (EndEditLink) EndEditLink();
        plotted = true;
    });
    // The editor shows the committed curve under the graph window.
    if (plotted) RunQuietly(ShowGraph);
}

void Form2::NextCurveCommand() {
    Run([this] { NextCurve(State); });
}

void Form2::PreviousCurveCommand() {
    Run([this] { PreviousCurve(State); });
}

void Form2::ChooseColour() {
    Run([this] {
        if (!PickColour) return;
        if (const std::optional<int> colour = PickColour(State.Controls.LineColour[1]))
            SetLineColours(State.Controls, *colour);
    });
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
    const QString path = LocalPathOfUrl(url); // the name's own bytes, whatever their encoding
    return IsDroppableFileName(path) ? path : QString();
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

} // namespace kurvix

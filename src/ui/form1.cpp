/*
 * Builds a modal window of fixed size around a finished picture, with a row of command buttons
 * under it. What the buttons and the save do comes in as functions in Commands, which the
 * constructor moves into Actions; the window itself only lays out controls, asks for a file name
 * and passes calls on. One table describes the buttons, and the same offset moves them all down
 * when the picture is higher than the layout. Saving goes from the dialog through PictureSavePath
 * to Actions.SaveAs, and closing goes through done, which runs Actions.Unload first.
 */
#include "form1.h"

#include "fixed_window.h"
#include "path_bytes.h"
#include "run_quietly.h"
#include "units.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace kurvix {
namespace {

// A button under the picture and, right of it, its caption in a frame. Places
// in form units, for a picture of the layout's height (7740 units); a higher
// picture moves them down.
struct ButtonRow {
    const char* Name;
    const char* Icon;
    const char* Tip;
    int Left;
    const char* Frame;
    const char* Label;
    const char* Caption;
    int LabelLeft;
    // A pointer to a member of Commands, so that this constant table can name a command before any
    // window exists; the constructor applies it to its own Actions.
    std::function<void()> Form1::Commands::*Command;
};

// The rows are in order from left to right, and the buttons are created in this order, which is
// also the order Tab moves through them.
const ButtonRow Buttons[] = {
    {"Command1", "print", "Печать графика кривых", 480, "Frame1", "Label5", "Печать графика", 360,
     &Form1::Commands::Print},
    {"Command2", "spreadsheet", "Отправить в MS Excel график и таблицы кривых", 3240, "Frame2",
     "Label6", "Отправить в Excel", 240, &Form1::Commands::SendToSpreadsheet},
    {"Command4", "document", "Отправить в MS Word график и таблицы кривых", 6120, "Frame3",
     "Label1", "Отправить в Word", 240, &Form1::Commands::SendToWordProcessor},
    {"Command3", "copy", "Скопировать график кривых в буфер обмена", 9000, "Frame4", "Label3",
     "Скопировать в буфер", 120, &Form1::Commands::Copy}};

// The shift is in pixels, not form units, so it is applied after PxRect has converted the place.
void AddButton(QWidget* window, const ButtonRow& b, int shift, std::function<void()> command) {
    auto* button = new QPushButton(window);
    button->setObjectName(b.Name);
    button->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(b.Icon)));
    button->setIconSize(QSize(20, 20));
    button->setToolTip(QString::fromUtf8(b.Tip));
    button->setGeometry(PxRect(b.Left, 7800, 495, 375).translated(0, shift));
    // The connection keeps its own copy of the command, so a later change to Actions would not
    // reach the button.
    QObject::connect(button, &QPushButton::clicked, window,
                     [command = std::move(command)] { RunQuietly(command); });
    auto* frame = new QFrame(window);
    frame->setObjectName(b.Frame);
    frame->setFrameShape(QFrame::Box);
    // For the first row the frame runs from 480 + 600 = 1080 to 3015 units, short of the next
    // button at 3240.
    frame->setGeometry(PxRect(b.Left + 600, 7740, 1935, 390).translated(0, shift));
    auto* label = new QLabel(QString::fromUtf8(b.Caption), frame);
    label->setObjectName(b.Label);
    label->move(Px(b.LabelLeft), Px(130));
    label->adjustSize();
}

} // namespace

Form1::Form1(const QString& versionText, const QImage& picture, Commands commands, QWidget* parent)
    : QDialog(parent), Actions(std::move(commands)) {
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("Kurvix ") + versionText + QStringLiteral(" - Графики кривых"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/kurvix.svg")));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    setModal(true);
    // The strip under the picture is 435 form units high, whatever the picture's height.
    setFixedSize(picture.width(), picture.height() + Px(8175 - 7740));
    KeepUnmaximised(this);

    auto* picture1 = new QLabel(this);
    picture1->setObjectName("Picture1");
    // On a scaled screen the graph is drawn at the screen's resolution, in the
    // same layout; everything that leaves the window keeps `picture`.
    const qreal ratio = devicePixelRatioF();
    // The label does not scale its pixmap, so a picture with more pixels must carry its device
    // pixel ratio to fit the geometry set below.
    picture1->setPixmap(QPixmap::fromImage(
        ratio > 1 && Actions.DrawForScreen ? Actions.DrawForScreen(ratio) : picture));
    picture1->setGeometry(0, 0, picture.width(), picture.height());
    // The picture save: Ctrl+S anywhere in the window, and the picture's context menu.
    auto* save = new QAction(QStringLiteral("Сохранить картинку как..."), this);
    save->setObjectName("SavePicture");
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, [this] { SavePictureAs(); });
    // The shortcut works only while the action belongs to a widget; the context menu exists just
    // while it is open.
    addAction(save);
    picture1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(picture1, &QWidget::customContextMenuRequested, this,
            [picture1, save](const QPoint& at) {
                QMenu menu;
                menu.addAction(save);
                menu.exec(picture1->mapToGlobal(at));
            });

    // The offset is zero for a picture of the layout's height.
    for (const ButtonRow& b : Buttons)
        AddButton(this, b, picture.height() - Px(7740), Actions.*b.Command);
}

QString PictureSavePath(const QString& chosen, const QString& nameFilter) {
    // With the SVG filter "Grafik.png" becomes "Grafik.png.svg": another extension is kept, not
    // replaced. A filter that does not start with "SVG" counts as PNG.
    const QString extension =
        nameFilter.startsWith(u"SVG") ? QStringLiteral(".svg") : QStringLiteral(".png");
    return chosen.endsWith(extension, Qt::CaseInsensitive) ? chosen : chosen + extension;
}

void Form1::SavePictureAs() {
    if (!Actions.SaveAs) return;
    QFileDialog dialog(this, QStringLiteral("Сохранить картинку"), Actions.SaveFolder,
                       QStringLiteral("PNG (*.png);;SVG (*.svg)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.selectFile(QStringLiteral("Grafik.png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString chosen = dialog.selectedFiles().first();
    if (!IsFaithfulDialogName(chosen)) return; // it may stand for a name not shown
    const QString path = PictureSavePath(chosen, dialog.selectedNameFilter());
    // The dialog asked about the name typed; one with the extension added is asked about here.
    if (path != chosen && QFileInfo::exists(path) &&
        QMessageBox::question(this, dialog.windowTitle(),
                              QCoreApplication::translate(
                                  "QFileDialog", "%1 already exists.\nDo you want to replace it?")
                                  .arg(QFileInfo(path).fileName())) != QMessageBox::Yes)
        return;
    Actions.SaveAs(path);
}

// Accepting, rejecting and closing a visible dialog all end here, so Unload needs no other call.
// It runs before QDialog::done hides the window and ends exec.
void Form1::done(int result) {
    RunQuietly(Actions.Unload);
    QDialog::done(result);
}

} // namespace kurvix

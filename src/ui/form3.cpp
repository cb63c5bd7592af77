#include "form3.h"

#include "fixed_window.h"
#include "units.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace kurvix {
namespace {

// A font of a point size at 96 pixels per inch, whatever the screen says.
QFont PictureFont(const char* name, double points) {
    QFont font(QString::fromLatin1(name));
    font.setPixelSize(qRound(points * 96 / 72));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// Text with its top-left corner at (x, y), without background.
void PrintAt(QPainter& painter, int x, int y, const QColor& colour, const QString& text) {
    painter.setPen(colour);
    painter.drawText(QPointF(x, y + painter.fontMetrics().ascent()), text);
}

// A transparent picture of `size` pixels of the layout, at `pixelRatio` device
// pixels to each: drawing on it is in the layout's pixels.
QImage Transparent(QSize size, qreal pixelRatio = 1) {
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);
    return image;
}

class LinkLabel : public QLabel {
public:
    LinkLabel(const QString& text, std::function<void()> open, QWidget* parent)
        : QLabel(text, parent), Open(std::move(open)) {
        setCursor(Qt::PointingHandCursor);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSizeF(8.25);
        font.setUnderline(true);
        setFont(font);
        setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && Open) Open();
    }

private:
    std::function<void()> Open;
};

QLabel* CentredLabel(QLabel* label, QWidget* frame, int top) {
    label->adjustSize();
    label->move((frame->width() - label->width()) / 2, Px(top));
    return label;
}

// Two dashed sample lines, red and green, on a transparent picture of the box's size.
QImage DrawSampleLines(QSize size, qreal pixelRatio) {
    QImage lines = Transparent(size, pixelRatio);
    QPainter painter(&lines);
    QPen red(QColor(255, 0, 0), 1);
    red.setDashPattern({9, 6, 3, 6});
    painter.setPen(red);
    painter.drawLine(Px(250 - 90), Px(1060 - 1005), Px(1180 - 90), Px(1060 - 1005));
    QPen green(QColor(0, 192, 0), 1);
    green.setDashPattern({9, 3, 3, 3, 3, 3});
    painter.setPen(green);
    painter.drawLine(Px(250 - 90), Px(1090 - 1005), Px(1150 - 90), Px(1090 - 1005));
    return lines;
}

// What a row of the window's table shows.
enum class Piece {
    Frame,    // a frame with a single border
    Title,    // the drawn title "Kurvix"
    Subtitle, // the line under the title
    Icon,     // the program's icon, centred in a bordered box
    Lines,    // two dashed sample lines on white, in a bordered box
    Line1,    // the build's first text line, centred in its frame
    Line2,    // the build's second text line, centred in its frame
    Mail,     // the e-mail link, centred in its frame
    Web,      // the web link, centred in its frame
    Version,  // the drawn version
    FreeWare, // "FreeWare" in blue
};

// One row: what is shown, its name, the control it lies in (none: the
// window) and its place in form units; a text gives only its top-left corner,
// and a centred one only its top.
struct AboutRow {
    Piece Shows;
    const char* Name;
    const char* Parent;
    int Left, Top, Width = 0, Height = 0;
};

const AboutRow AboutRows[] = {
    {Piece::Title, "Picture3", nullptr, 120, 1200, 4335, 1335},
    {Piece::Subtitle, "Label4", "Picture3", 60, 1080},
    {Piece::Frame, "Frame1", nullptr, 45, 0, 1335, 1335},
    {Piece::Icon, "Image1", "Frame1", 90, 240, 1140, 750},
    {Piece::Lines, "Label7", "Frame1", 90, 1005, 1140, 165},
    {Piece::Frame, "Frame2", nullptr, 1440, 0, 3015, 1335},
    {Piece::Line1, "Label1", "Frame2", 0, 240},
    {Piece::Line2, "Label5", "Frame2", 0, 480},
    {Piece::Mail, "Label2", "Frame2", 0, 720},
    {Piece::Web, "Label6", "Frame2", 0, 970},
    {Piece::Version, "Picture1", nullptr, 1200, 2520, 1455, 375},
    {Piece::FreeWare, "Label3", nullptr, 2760, 2595},
};

// What the window's texts and links are made of.
struct AboutTexts {
    const QString& VersionText;
    const AboutSettings& Settings;
    const std::function<void(const QString&)>& Open;
};

// A label of the row's place showing a picture drawn for its size, at the
// screen's pixel ratio: sharp on a scaled screen, in the same layout.
QLabel* PictureLabel(const AboutRow& row, QWidget* parent,
                     const std::function<QImage(QSize, qreal)>& draw) {
    auto* label = new QLabel(parent);
    label->setGeometry(PxRect(row.Left, row.Top, row.Width, row.Height));
    label->setPixmap(QPixmap::fromImage(draw(label->size(), label->devicePixelRatioF())));
    return label;
}

QLabel* BoxedLabel(const AboutRow& row, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setFrameShape(QFrame::Box);
    label->setGeometry(PxRect(row.Left, row.Top, row.Width, row.Height));
    return label;
}

QWidget* BuildPiece(const AboutRow& row, QWidget* parent, const AboutTexts& texts) {
    switch (row.Shows) {
    case Piece::Frame: {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(QFrame::Box);
        frame->setGeometry(PxRect(row.Left, row.Top, row.Width, row.Height));
        return frame;
    }
    case Piece::Title:
        return PictureLabel(row, parent, DrawAboutTitle);
    case Piece::Subtitle: {
        auto* label = new QLabel(QStringLiteral("Программа построения графиков кривых"), parent);
        label->move(Px(row.Left), Px(row.Top));
        label->adjustSize();
        return label;
    }
    case Piece::Icon: {
        QLabel* image = BoxedLabel(row, parent);
        image->setAlignment(Qt::AlignCenter);
        image->setPixmap(QIcon(QStringLiteral(":/icons/kurvix.svg")).pixmap(QSize(44, 44)));
        return image;
    }
    case Piece::Lines: {
        QLabel* lines = BoxedLabel(row, parent);
        lines->setStyleSheet(QStringLiteral("background: white;"));
        lines->setPixmap(
            QPixmap::fromImage(DrawSampleLines(lines->size(), lines->devicePixelRatioF())));
        return lines;
    }
    case Piece::Line1:
        return CentredLabel(new QLabel(texts.Settings.Line1, parent), parent, row.Top);
    case Piece::Line2:
        return CentredLabel(new QLabel(texts.Settings.Line2, parent), parent, row.Top);
    case Piece::Mail: {
        const auto mail = [open = texts.Open, address = texts.Settings.Mail,
                           version = texts.VersionText] {
            if (open) open(AboutMailRequest(address, version));
        };
        return CentredLabel(new LinkLabel(texts.Settings.Mail, mail, parent), parent, row.Top);
    }
    case Piece::Web: {
        const auto web = [open = texts.Open, address = texts.Settings.Web] {
            if (open) open(address);
        };
        return CentredLabel(new LinkLabel(texts.Settings.Web, web, parent), parent, row.Top);
    }
    case Piece::Version:
        return PictureLabel(row, parent, [&](QSize size, qreal pixelRatio) {
            return DrawAboutVersion(size, texts.VersionText, pixelRatio);
        });
    case Piece::FreeWare: {
        // "FreeWare" with a capital W is intended, and pinned by tests.
        auto* label = new QLabel(QStringLiteral("FreeWare"), parent);
        label->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
        label->move(Px(row.Left), Px(row.Top));
        return label;
    }
    }
    return nullptr;
}

} // namespace

AboutSettings BuildAboutSettings() {
    return {QStringLiteral(KURVIX_ABOUT_LINE1), QStringLiteral(KURVIX_ABOUT_LINE2),
            QStringLiteral(KURVIX_ABOUT_MAIL), QStringLiteral(KURVIX_ABOUT_WEB)};
}

QImage DrawAboutTitle(QSize size, qreal pixelRatio) {
    QImage image = Transparent(size, pixelRatio);
    QPainter painter(&image);
    painter.setFont(PictureFont("Times New Roman", 48));
    const QString title = QStringLiteral("Kurvix");
    for (int i = 0; i <= 5; ++i)
        PrintAt(painter, 5 - i, i, QColor(0, 50 + 20 * i, 0), title);
    PrintAt(painter, 0, 5, QColor(0, 200, 0), title);
    return image;
}

QImage DrawAboutVersion(QSize size, const QString& versionText, qreal pixelRatio) {
    QImage image = Transparent(size, pixelRatio);
    QPainter painter(&image);
    painter.setFont(PictureFont("Times New Roman", 14.25));
    const QString text = QStringLiteral("Версия ") + versionText;
    PrintAt(painter, 1, 0, Qt::black, text);
    PrintAt(painter, 0, 1, QColor(0, 0, 255), text);
    return image;
}

QString AboutMailRequest(const QString& address, const QString& versionText) {
    return QStringLiteral("mailto:") + address + QStringLiteral("?Subject=Kurvix ") + versionText;
}

Form3::Form3(const QString& versionText, const AboutSettings& settings,
             std::function<void(const QString&)> open, QWidget* parent)
    : QDialog(parent) {
    setObjectName("Form3");
    setWindowTitle(QStringLiteral("О программе"));
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    setFixedSize(Px(4485), Px(2925));
    KeepUnmaximised(this);
    setModal(true);
    const AboutTexts texts{versionText, settings, open};
    for (const AboutRow& row : AboutRows) {
        QWidget* within = row.Parent ? findChild<QWidget*>(row.Parent) : this;
        BuildPiece(row, within, texts)->setObjectName(row.Name);
    }
}

} // namespace kurvix

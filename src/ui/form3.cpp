#include "form3.h"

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

QImage Transparent(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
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

} // namespace

AboutSettings BuildAboutSettings() {
    return {QStringLiteral(KURVIX_ABOUT_LINE1), QStringLiteral(KURVIX_ABOUT_LINE2),
            QStringLiteral(KURVIX_ABOUT_MAIL), QStringLiteral(KURVIX_ABOUT_WEB)};
}

QImage DrawAboutTitle(QSize size) {
    QImage image = Transparent(size);
    QPainter painter(&image);
    painter.setFont(PictureFont("Times New Roman", 48));
    const QString title = QStringLiteral("Kurvix");
    for (int i = 0; i <= 5; ++i) PrintAt(painter, 5 - i, i, QColor(0, 50 + 20 * i, 0), title);
    PrintAt(painter, 0, 5, QColor(0, 200, 0), title);
    return image;
}

QImage DrawAboutVersion(QSize size, const QString& versionText) {
    QImage image = Transparent(size);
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
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowContextHelpButtonHint);
    setFixedSize(Px(4485), Px(2925));
    setModal(true);

    auto* picture3 = new QLabel(this);
    picture3->setObjectName("Picture3");
    picture3->setGeometry(PxRect(120, 1200, 4335, 1335));
    picture3->setPixmap(QPixmap::fromImage(DrawAboutTitle(picture3->size())));
    auto* label4 = new QLabel(QStringLiteral("Программа построения графиков кривых"), picture3);
    label4->setObjectName("Label4");
    label4->move(Px(60), Px(1080));
    label4->adjustSize();

    auto* frame1 = new QFrame(this);
    frame1->setObjectName("Frame1");
    frame1->setFrameShape(QFrame::Box);
    frame1->setGeometry(PxRect(45, 0, 1335, 1335));
    auto* image1 = new QLabel(frame1);
    image1->setObjectName("Image1");
    image1->setFrameShape(QFrame::Box);
    image1->setGeometry(PxRect(90, 240, 1140, 750));
    image1->setAlignment(Qt::AlignCenter);
    image1->setPixmap(QIcon(QStringLiteral(":/icons/kurvix.svg")).pixmap(QSize(44, 44)));
    auto* label7 = new QLabel(frame1);
    label7->setObjectName("Label7");
    label7->setFrameShape(QFrame::Box);
    label7->setGeometry(PxRect(90, 1005, 1140, 165));
    QImage lines = Transparent(label7->size());
    {
        QPainter painter(&lines);
        QPen red(QColor(255, 0, 0), 1);
        red.setDashPattern({9, 6, 3, 6});
        painter.setPen(red);
        painter.drawLine(Px(250 - 90), Px(1060 - 1005), Px(1180 - 90), Px(1060 - 1005));
        QPen green(QColor(0, 192, 0), 1);
        green.setDashPattern({9, 3, 3, 3, 3, 3});
        painter.setPen(green);
        painter.drawLine(Px(250 - 90), Px(1090 - 1005), Px(1150 - 90), Px(1090 - 1005));
    }
    label7->setStyleSheet(QStringLiteral("background: white;"));
    label7->setPixmap(QPixmap::fromImage(lines));

    auto* frame2 = new QFrame(this);
    frame2->setObjectName("Frame2");
    frame2->setFrameShape(QFrame::Box);
    frame2->setGeometry(PxRect(1440, 0, 3015, 1335));
    CentredLabel(new QLabel(settings.Line1, frame2), frame2, 240)->setObjectName("Label1");
    CentredLabel(new QLabel(settings.Line2, frame2), frame2, 480)->setObjectName("Label5");
    auto* mail = new LinkLabel(
        settings.Mail,
        [open, address = settings.Mail, versionText] {
            if (open) open(AboutMailRequest(address, versionText));
        },
        frame2);
    CentredLabel(mail, frame2, 720)->setObjectName("Label2");
    auto* web = new LinkLabel(
        settings.Web,
        [open, address = settings.Web] {
            if (open) open(address);
        },
        frame2);
    CentredLabel(web, frame2, 970)->setObjectName("Label6");

    auto* picture1 = new QLabel(this);
    picture1->setObjectName("Picture1");
    picture1->setGeometry(PxRect(1200, 2520, 1455, 375));
    picture1->setPixmap(QPixmap::fromImage(DrawAboutVersion(picture1->size(), versionText)));
    auto* label3 = new QLabel(QStringLiteral("FreeWare"), this);
    label3->setObjectName("Label3");
    label3->setStyleSheet(QStringLiteral("color: rgb(0, 0, 192);"));
    label3->move(Px(2760), Px(2595));
}

} // namespace kurvix

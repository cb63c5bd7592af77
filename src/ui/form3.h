#pragma once

#include <QDialog>
#include <QImage>
#include <functional>

namespace kurvix {

// What the About window shows beside the program's own texts: settings of the build.
struct AboutSettings {
    QString Line1;
    QString Line2;
    QString Mail;
    QString Web;
};
AboutSettings BuildAboutSettings();

// The drawn title "Kurvix": six copies from dark green at the upper right to
// lighter green at the lower left, then the brightest in front. Transparent
// background, "Times New Roman" 48 points at 96 pixels per inch. `size` is in
// pixels of the layout; a pixel ratio above 1 draws the same picture with that
// many device pixels to each (the image's devicePixelRatio), for a scaled screen.
QImage DrawAboutTitle(QSize size, qreal pixelRatio = 1);
// "Версия " + version in blue over a black copy one pixel right and up,
// "Times New Roman" 14.25 points; sizes and pixel ratio as for the title.
QImage DrawAboutVersion(QSize size, const QString& versionText, qreal pixelRatio = 1);

// The mail request of the e-mail link: "mailto:" + address + "?Subject=Kurvix " +
// version, as composed: the blank stays a blank.
QString AboutMailRequest(const QString& address, const QString& versionText);

// The About window. `open` hands the mail request or the web address, as
// text, to the system's handler.
class Form3 : public QDialog {
public:
    Form3(const QString& versionText, const AboutSettings& settings,
          std::function<void(const QString&)> open, QWidget* parent = nullptr);
};

} // namespace kurvix

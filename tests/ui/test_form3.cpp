#include "form3.h"
#include "painter_surface.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

// Counts the pixels of one exact colour.
int CountColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

TEST(Form3Test, TitleIsRaisedWithTheBrightestCopyInFront) {
    const QImage title = DrawAboutTitle(QSize(289, 89));
    EXPECT_GT(CountColour(title, qRgb(0, 200, 0)), 200);
    EXPECT_GT(CountColour(title, qRgb(0, 50, 0)), 0);  // the darkest copy, upper right
    EXPECT_GT(CountColour(title, qRgb(0, 130, 0)), 0); // the sixth lies under the front copy
    // Nothing is drawn left of the front copy's position or above the darkest one's.
    for (int y = 0; y < title.height(); ++y)
        EXPECT_EQ(qAlpha(title.pixel(0, y)) > 0, false) << y;
}

TEST(Form3Test, VersionIsBlueWithABlackShadow) {
    const QImage version = DrawAboutVersion(QSize(97, 25), "1.02");
    const int blue = CountColour(version, qRgb(0, 0, 255));
    EXPECT_GT(blue, 50);
    EXPECT_GT(CountColour(version, qRgb(0, 0, 0)), 10);
    // Each blue pixel's neighbour one right and one up belongs to the shadow or to the text.
    int shadowed = 0;
    for (int y = 1; y < version.height(); ++y)
        for (int x = 0; x + 1 < version.width(); ++x)
            if (version.pixel(x, y) == qRgb(0, 0, 255) && qAlpha(version.pixel(x + 1, y - 1)) > 0)
                ++shadowed;
    EXPECT_GT(shadowed, blue / 2);
}

TEST(Form3Test, AtOnePixelPerPixelTheWindowShowsTheExactPicturesAndItsTextsFit) {
    // The windows' font, as the program sets it.
    const QFont before = QApplication::font();
    QFont::insertSubstitution("MS Sans Serif", FontFamilyFor("Ms sans serif"));
    QFont font("MS Sans Serif");
    font.setPointSize(8);
    QApplication::setFont(font);
    Form3 about("1.02", BuildAboutSettings(), {});
    QApplication::setFont(before);
    const struct {
        const char* Name;
        QImage Exact;
    } pictures[] = {{"Picture3", DrawAboutTitle(QSize(289, 89))},
                    {"Picture1", DrawAboutVersion(QSize(97, 25), "1.02")}};
    for (const auto& p : pictures) {
        auto* label = about.findChild<QLabel*>(p.Name);
        ASSERT_EQ(label->size(), p.Exact.size()) << p.Name;
        const QImage shown = label->pixmap().toImage();
        EXPECT_EQ(shown.devicePixelRatio(), 1) << p.Name;
        EXPECT_EQ(shown.convertToFormat(p.Exact.format()), p.Exact) << p.Name;
    }
    // The build's two lines and the links lie whole inside their frame.
    const QWidget* frame = about.findChild<QWidget*>("Frame2");
    for (const char* name : {"Label1", "Label5", "Label2", "Label6"}) {
        const QWidget* line = about.findChild<QWidget*>(name);
        EXPECT_GE(line->x(), 0) << name;
        EXPECT_LE(line->geometry().right(), frame->width() - 1) << name;
    }
}

TEST(Form3Test, LinksOpenTheMailRequestAndTheWebAddress) {
    QStringList opened; // what the system's handler is given
    Form3 about("1.02", {"line 1", "line 2", "someone@example.org", "https://example.org/k"},
                [&](const QString& target) { opened << target; });
    EXPECT_EQ(about.windowTitle(), "О программе");
    EXPECT_EQ(about.findChild<QLabel*>("Label3")->text(), "FreeWare");
    EXPECT_EQ(about.findChild<QLabel*>("Label4")->text(), "Программа построения графиков кривых");
    QTest::mouseClick(about.findChild<QLabel*>("Label2"), Qt::LeftButton);
    QTest::mouseClick(about.findChild<QLabel*>("Label6"), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    // The subject as composed: its blank neither encoded nor dropped.
    EXPECT_EQ(opened[0], "mailto:someone@example.org?Subject=Kurvix 1.02");
    EXPECT_EQ(opened[1], "https://example.org/k");
    if (qEnvironmentVariableIsSet("KURVIX_SHOT")) about.grab().save("/tmp/about.png");
}

} // namespace
} // namespace kurvix

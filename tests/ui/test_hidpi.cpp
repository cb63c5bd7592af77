#include "editor_session.h"
#include "form1.h"
#include "form2.h"
#include "form3.h"
#include "graph_picture.h"
#include "plot_command.h"
#include "startup.h"
#include "when_shown.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

// The mask drops the alpha byte, so a transparent black pixel would count as ink. Pictures with
// transparency therefore go through OnWhite first.
bool IsInk(QRgb pixel) {
    return (pixel & 0xFFFFFF) != 0xFFFFFF;
}

// The share of the ink pixels of `picture` whose 2 x 2 block in `sharp` holds
// ink too, and the share of `sharp`'s inked blocks that lie on or beside ink
// of `picture`: both near 1 when `sharp` is the same layout at twice the pixels.
std::pair<double, double> InkAgreement(const QImage& picture, const QImage& sharp) {
    int ink = 0, kept = 0, blocks = 0, placed = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            bool blockInk = false;
            // d % 2 steps right and d / 2 steps down, so pixel (5, 3) is matched with columns 10
            // and 11 of rows 6 and 7. The sharp picture must be at least twice as wide and high.
            for (int d = 0; d < 4; ++d)
                blockInk |= IsInk(sharp.pixel(2 * x + d % 2, 2 * y + d / 2));
            if (IsInk(picture.pixel(x, y))) {
                ++ink;
                kept += blockInk;
            }
            if (blockInk) {
                ++blocks;
                // One pixel of tolerance, as a line drawn finer may round into the neighbouring
                // pixel; valid() keeps the search inside at the borders.
                bool near = false;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        near |=
                            picture.valid(x + dx, y + dy) && IsInk(picture.pixel(x + dx, y + dy));
                placed += near;
            }
        }
    // If either picture is blank, a share becomes 0.0 / 0, a NaN, which fails the callers'
    // greater-than checks.
    return {double(kept) / ink, double(placed) / blocks};
}

// A transparent picture laid on white, at its own pixels.
QImage OnWhite(const QImage& picture) {
    QImage white(picture.size(), QImage::Format_RGB32);
    // Without the same ratio on both sides, the painter would shrink a picture of ratio 2 to half
    // its pixels.
    white.setDevicePixelRatio(picture.devicePixelRatio());
    white.fill(Qt::white);
    QPainter(&white).drawImage(QPoint(), picture);
    return white;
}

TEST(AboutHiDpiTest, TheDrawnPicturesHaveTwiceThePixelsInTheSameLayout) {
    Form3 about("1.02", BuildAboutSettings(), {});
    for (const char* name : {"Picture3", "Picture1"}) {
        auto* label = about.findChild<QLabel*>(name);
        const QImage shown = label->pixmap().toImage();
        EXPECT_EQ(shown.size(), label->size() * 2) << name;
        EXPECT_EQ(shown.devicePixelRatio(), 2) << name;
        const QImage exact = qstrcmp(name, "Picture3") == 0
                                 ? DrawAboutTitle(label->size())
                                 : DrawAboutVersion(label->size(), "1.02");
        const auto [kept, placed] = InkAgreement(OnWhite(exact), OnWhite(shown));
        EXPECT_GT(kept, 0.97) << name;
        EXPECT_GT(placed, 0.97) << name;
    }
}

class HiDpiTest : public testing::Test {
protected:
    void SetUp() override {
        StartEditor(Session.State);
        LoadStartupFile(Session.State, QStringLiteral(KURVIX_EXAMPLES "/smooth.cva"));
        ASSERT_TRUE(PreparePlot(Session.State));
    }
    EditorSession Session;
};

TEST_F(HiDpiTest, TheSharpPictureIsTheSameLayoutAtTwiceThePixels) {
    ASSERT_EQ(qApp->devicePixelRatio(), 2);
    const QImage picture = GraphPictureOf(Session.State).convertToFormat(QImage::Format_RGB32);
    const QImage sharp = DrawGraphPicture(Session.State.Table, ZoomOf(Session.State), 2);
    EXPECT_EQ(picture.size(), QSize(794, 516)); // the 96-dpi picture is untouched by the screen
    EXPECT_EQ(sharp.size(), QSize(1588, 1032));
    EXPECT_EQ(sharp.devicePixelRatio(), 2);
    EXPECT_EQ(sharp.deviceIndependentSize(), QSizeF(794, 516));
    const auto [kept, placed] = InkAgreement(picture, sharp.convertToFormat(QImage::Format_RGB32));
    EXPECT_GT(kept, 0.97);
    EXPECT_GT(placed, 0.97);
}

TEST_F(HiDpiTest, TheWindowShowsTheSharpPictureAndCopiesTheExactOne) {
    const QImage picture = GraphPictureOf(Session.State);
    Form2 editor(Session.State);
    ConnectCommands(editor, Session);
    QImage shown, copied;
    QSize shownArea;
    // The results are copied out because the window is closed here, before the checks run. Should
    // this never be called, shownArea stays at -1 x -1 and the test fails.
    const WhenShown<Form1> user([&](Form1& window) {
        auto* picture1 = window.findChild<QLabel*>("Picture1");
        shown = picture1->pixmap().toImage();
        shownArea = picture1->size();
        window.findChild<QPushButton*>("Command3")->click(); // copy
        copied = QGuiApplication::clipboard()->image();
        window.close();
    });
    editor.PlotCurves();
    EXPECT_EQ(shownArea, QSize(794, 516));
    EXPECT_EQ(shown.size(), QSize(1588, 1032));
    EXPECT_EQ(shown.devicePixelRatio(), 2);
    // Images of different formats compare unequal, so both are brought to one format first.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              picture.convertToFormat(QImage::Format_RGB32));
}

} // namespace
} // namespace kurvix

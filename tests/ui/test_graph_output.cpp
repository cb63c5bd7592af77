#include "exports.h"
#include "graph_output.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

// A white 794 x 516 picture with a black square of 40 pixels at its top-left corner.
QImage TestPicture() {
    QImage picture(794, 516, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(0, 0, 40, 40, Qt::black);
    return picture;
}

// The first dark pixel of an image, scanning rows then columns.
QPoint FirstDark(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) return {x, y};
    return {-1, -1};
}

TEST(PrintPictureTest, PlacesThePictureAtItsHalvedSizeInTwipsUnscaled) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("page.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(PrintPicture(TestPicture(), printer));

    const int dpi = 144;
    QProcess render;
    render.start("pdftoppm",
                 {"-r", QString::number(dpi), "-png", "-singlefile", pdf, dir.filePath("page")});
    ASSERT_TRUE(render.waitForFinished(20000));
    if (render.exitStatus() != QProcess::NormalExit || render.exitCode() != 0)
        GTEST_SKIP() << "pdftoppm is not available";
    const QImage page(dir.filePath("page.png"));
    ASSERT_FALSE(page.isNull());

    const QRectF printable = printer.pageLayout().paintRect(QPageLayout::Inch);
    const QPointF expected((printable.left() + 397 / 1440.0) * dpi,
                           (printable.top() + 258 / 1440.0) * dpi);
    const QPoint corner = FirstDark(page);
    EXPECT_NEAR(corner.x(), expected.x(), 1.5);
    EXPECT_NEAR(corner.y(), expected.y(), 1.5);
    // Forty pixels at 96 per inch are 60 at 144: the picture keeps its physical size.
    int run = 0;
    while (qGray(page.pixel(corner.x() + run, corner.y() + 5)) < 128)
        ++run;
    EXPECT_NEAR(run, 60, 2);
}

TEST(PrintPictureTest, APrinterErrorEndsQuietly) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName("/nonexistent-folder/page.pdf"); // the job cannot start
    EXPECT_FALSE(PrintPicture(TestPicture(), printer));
    EXPECT_FALSE(PrintPicture(QImage(), printer));
}

// The graph window's copy, without an office suite.
TEST(PutGraphOnClipboardTest, WithoutASuiteTheClipboardHoldsExactlyThePicture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText("earlier text");
    const QImage picture = TestPicture();
    PutGraphOnClipboard({picture, picture.width(), picture.height()}, nullptr);
    EXPECT_EQ(clipboard->image().convertToFormat(QImage::Format_RGB32), picture);
    EXPECT_TRUE(clipboard->text().isEmpty());
}

} // namespace
} // namespace kurvix

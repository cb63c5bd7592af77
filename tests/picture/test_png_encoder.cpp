// The renderer's PNG encoder: every pixel back as it was, at each palette
// size and at widths that do not fill a row's last byte.
#include "png_encoder.h"

#include <QImage>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

TEST(PngEncoderTest, EveryPixelComesBack) {
    QRandomGenerator random(26);
    for (const int colours : {1, 2, 3, 4, 5, 16, 17, 255, 256})
        for (const QSize size : {QSize(1, 1), QSize(13, 7), QSize(794, 3), QSize(9, 40)}) {
            SCOPED_TRACE(testing::Message()
                         << colours << " colours, " << size.width() << " x " << size.height());
            std::vector<QRgb> palette;
            for (int i = 0; i < colours; ++i)
                palette.push_back(qRgb(i, 255 - i, (i * 37) % 256));
            QImage image(size, QImage::Format_RGB32);
            image.setDotsPerMeterX(3780);
            image.setDotsPerMeterY(3780);
            for (int y = 0; y < size.height(); ++y)
                for (int x = 0; x < size.width(); ++x)
                    // Runs of one colour, as a picture has them, and single pixels.
                    image.setPixel(x, y,
                                   palette[(x + y) % 3 == 0 ? random.bounded(colours)
                                                            : (x / 4 + y) % colours]);
            const std::optional<QByteArray> png = IndexedPng(image);
            ASSERT_TRUE(png.has_value());
            const QImage back = QImage::fromData(*png, "PNG");
            ASSERT_EQ(back.size(), size);
            EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), image);
            EXPECT_EQ(back.dotsPerMeterX(), 3780);
        }
}

TEST(PngEncoderTest, MoreThan256ColoursAreLeftToTheTrueColourFile) {
    QImage image(300, 2, QImage::Format_RGB32);
    for (int x = 0; x < 300; ++x) {
        image.setPixel(x, 0, qRgb(x % 256, x / 256, 0));
        image.setPixel(x, 1, qRgb(0, 0, 0));
    }
    EXPECT_FALSE(IndexedPng(image).has_value());
    EXPECT_FALSE(IndexedPng(QImage()).has_value());
}

} // namespace
} // namespace kurvix

/*
 * Clears, replaces and hands out the in-memory picture, each time ending the painting first,
 * because the image must not be refilled, swapped or copied while a painter is still active on it.
 */
#include "raster_surface.h"

#include <QtMath>

namespace kurvix {
namespace {

constexpr int DotsPerMeter = 3780; // 96 dots per inch

} // namespace

void RasterSurface::Cls() {
    EndPainting();
    Picture.fill(BackColor);
}

void RasterSurface::Resize(int width, int height) {
    EndPainting();
    if (width < 1 || height < 1) {
        Picture = QImage();
        return;
    }
    // Rounded up so that a fractional ratio keeps the last pixel whole: 101 wide at 1.5 gives 152.
    Picture = QImage(qCeil(width * PixelRatio), qCeil(height * PixelRatio), QImage::Format_RGB32);
    Picture.setDevicePixelRatio(PixelRatio);
    Picture.setDotsPerMeterX(DotsPerMeter);
    Picture.setDotsPerMeterY(DotsPerMeter);
    Picture.fill(BackColor);
}

const QImage& RasterSurface::Image() {
    EndPainting();
    return Picture;
}

} // namespace kurvix

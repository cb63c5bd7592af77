#pragma once

#include "painter_surface.h"

#include <QImage>

namespace kurvix {

// The picture the graph is drawn on, kept in memory as an image of 96 dots per
// inch (so that a font of n points is n * 96 / 72 pixels high, the sizes the
// graph's layout is measured in), on a white background. Before the first
// Resize the picture is empty and the operations draw nothing.
class RasterSurface : public PainterSurface {
public:
    RasterSurface() = default;
    RasterSurface(int width, int height) { Resize(width, height); }
    // A picture for a screen of `pixelRatio` device pixels to a pixel (above 1
    // on a scaled screen): the same drawing in the same pixel units, on an
    // image of that many times the pixels whose device pixel ratio says so.
    // Sizes and coordinates stay in the picture's own pixels.
    explicit RasterSurface(qreal pixelRatio) : PixelRatio(pixelRatio > 1 ? pixelRatio : 1) {}
    // The painting must end while the image still exists.
    ~RasterSurface() override { EndPainting(); }

    void Cls() override;
    // A new picture of the size, cleared; a size below 1 gives an empty picture.
    void Resize(int width, int height) override;
    int Width() const override { return qRound(Picture.deviceIndependentSize().width()); }
    int Height() const override { return qRound(Picture.deviceIndependentSize().height()); }

    // Everything drawn so far. The painting in progress is finished first, so
    // that a copy of the image no longer changes when more is drawn.
    const QImage& Image();

    QRgb BackColor = qRgb(255, 255, 255);

protected:
    QPaintDevice* PaintDevice() override { return Picture.isNull() ? nullptr : &Picture; }

private:
    qreal PixelRatio = 1;
    QImage Picture;
};

} // namespace kurvix

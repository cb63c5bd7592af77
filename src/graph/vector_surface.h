#pragma once

#include "painter_surface.h"

namespace kurvix {

// The graph drawn on a paint device that its owner holds, such as an SVG
// generator or a PDF writer, through the same painting as the raster picture.
// The device should use 96 dots per inch, so that fonts keep their pixel sizes.
class VectorSurface : public PainterSurface {
public:
    explicit VectorSurface(QPaintDevice& device) : Device(device) {}
    // Ends the painting, which writes out what the device buffers.
    ~VectorSurface() override { EndPainting(); }
    void Finish() { EndPainting(); }

    void Cls() override { FillDevice(Qt::white); }
    // The device's size is its owner's; drawing keeps to it.
    void Resize(int, int) override {}
    int Width() const override { return Device.width(); }
    int Height() const override { return Device.height(); }

protected:
    QPaintDevice* PaintDevice() override { return &Device; }
    bool JoinsThinLines() const override { return true; }

private:
    QPaintDevice& Device;
};

} // namespace kurvix

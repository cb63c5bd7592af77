#include "graph_output.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace kurvix {

bool PrintPicture(const QImage& picture, QPrinter& printer) {
    QPainter painter;
    if (picture.isNull() || !painter.begin(&printer)) return false;
    // Keep the thin lines sharp: no lossy image compression in PDF output.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    const double dpi = printer.resolution();
    // The position is the picture's pixel size halved, taken as 1/1440 inch.
    const QRectF target(picture.width() / 2 * dpi / 1440.0, picture.height() / 2 * dpi / 1440.0,
                        picture.width() * dpi / 96.0, picture.height() * dpi / 96.0);
    painter.drawImage(target, picture);
    return painter.end();
}

bool PrintPictureOnDefaultPrinter(const QImage& picture) {
    if (QPrinterInfo::defaultPrinterName().isEmpty()) return false;
    QPrinter printer(QPrinter::HighResolution);
    return PrintPicture(picture, printer);
}

} // namespace kurvix

#pragma once

#include <QImage>

class QPrinter;

namespace kurvix {

// Prints the graph picture as one page: at its screen size (its pixels at 96
// per inch), its top-left corner at (width / 2, height / 2) in 1/1440 inch from
// the top-left of the printable area; nothing is scaled to fit. Returns false,
// quietly, when the printer cannot start (no printer, a printer error).
bool PrintPicture(const QImage& picture, QPrinter& printer);

// The same on the system's default printer.
bool PrintPictureOnDefaultPrinter(const QImage& picture);

} // namespace kurvix

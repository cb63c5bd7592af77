// Prints a test picture on the default printer; exit code 0 when the job was sent.
#include "graph_output.h"

#include <QApplication>
#include <QPainter>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QImage picture(794, 516, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter(&picture).fillRect(0, 0, 40, 40, Qt::black);
    return kurvix::PrintPictureOnDefaultPrinter(picture) ? 0 : 1;
}

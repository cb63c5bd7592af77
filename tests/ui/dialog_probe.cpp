// Shows the save dialog of the file commands in folder argv[1], accepts it
// with the offered name and prints the chosen path, then shows the colour
// dialog and closes it: as the program does, after KeepDialogHistoryOff unless
// argv[2] is "--with-history".
#include "file_commands.h"
#include "qt_file_dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QTimer>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 2) return 2;
    if (argc < 3 || QByteArrayView(argv[2]) != "--with-history") kurvix::KeepDialogHistoryOff();
    QApplication app(argc, argv);
    // Accepts whichever dialog is shown, once it is shown.
    const auto acceptShown = [] {
        QTimer::singleShot(0, [] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                dialog->accept();
        });
    };
    acceptShown();
    kurvix::QtFileDialogs dialogs;
    kurvix::FileDialogRequest request = kurvix::CurveSaveDialog(QString());
    request.StartFolder = QString::fromLocal8Bit(argv[1]);
    const std::optional<QString> chosen = dialogs.ChooseFileToSave(request);
    std::printf("%s\n", chosen ? qPrintable(*chosen) : "(none)");
    acceptShown();
    QColorDialog::setCustomColor(0, Qt::red);
    QColorDialog::getColor(Qt::blue);
    return chosen ? 0 : 1;
}

#include "program_state.h"
#include "single_copy.h"
#include "startup.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    // A second copy ends at once and silently, before anything else.
    kurvix::SingleCopyLock lock(QStringLiteral("Kurvix"));
    if (!lock.Acquire()) return 0;

    QApplication app(argc, argv);
    kurvix::ProgramState state;
    kurvix::StartEditor(state);

    QWidget editor;
    editor.setWindowTitle(state.Controls.Caption);
    editor.resize(9165 / 15, 6975 / 15);
    editor.show();
    return app.exec();
}

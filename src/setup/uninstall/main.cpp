#include "qt_translations.h"
#include "question_box.h"
#include "uninstall_steps.h"

#include <QApplication>
#include <optional>
#include <utility>

// The uninstaller: no window of its own, two yes/no questions. Where no
// display can show them, nobody can answer: it ends at once, non-zero, with
// one line on stderr, and nothing is removed.
int main(int argc, char* argv[]) {
    if (!kurvix::CanShowWindows()) return kurvix::NobodyToAsk();
    std::optional<std::pair<QString, QString>> batch;
    {
        std::optional<kurvix::QuietStart> quiet(std::in_place);
        QApplication app(argc, argv);
        quiet.reset();
        if (!kurvix::ShowsWindows(QGuiApplication::platformName())) return kurvix::NobodyToAsk();
        kurvix::InstallQtRussian(app); // the buttons read "Да" and "Нет"
        kurvix::RunUninstall(
            QCoreApplication::applicationDirPath(), kurvix::AskWithMessageBox,
            [&](const QString& folder, const QString& file) { batch.emplace(folder, file); });
    }
    // Started once the application object and its threads are gone, so the
    // copy that runs the batch file inherits no window-system state.
    if (batch) kurvix::StartDetached(batch->first, batch->second);
    return 0;
}

#include "qt_translations.h"
#include "question_box.h"
#include "uninstall_steps.h"

#include <QApplication>
#include <optional>
#include <utility>

// The uninstaller: no window of its own, two yes/no questions. Without a
// window system the questions cannot be asked, and nothing is removed.
int main(int argc, char* argv[]) {
    if (!kurvix::CanShowWindows()) return 0;
    std::optional<std::pair<QString, QString>> batch;
    {
        QApplication app(argc, argv);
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

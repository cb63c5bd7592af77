#include "install_steps.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <optional>
#include <utility>

// Post-install program: no window, no arguments, nothing shown.
int main(int argc, char* argv[]) {
    std::optional<std::pair<QString, QString>> batch;
    {
        QCoreApplication app(argc, argv);
        kurvix::RunInstall(
            QCoreApplication::applicationDirPath(),
            QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
            [&](const QString& folder, const QString& file) { batch.emplace(folder, file); });
    }
    // Started once the application object is gone, so the copy that runs the
    // batch file inherits no Qt state.
    if (batch) kurvix::StartDetached(batch->first, batch->second);
    return 0;
}

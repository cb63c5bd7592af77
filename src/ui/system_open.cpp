#include "system_open.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace kurvix {

void OpenWithSystem(const QString& target, std::function<void()> failed) {
    auto fail = [failed] {
        if (failed) failed();
    };
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) return fail();
    // The handler may run as long as what it opens; it outlives nothing of the
    // program but this object, and writes into no pipe of ours.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, fail](int code, QProcess::ExitStatus status) {
                         if (code != 0 || status != QProcess::NormalExit) fail();
                         process->deleteLater();
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, fail](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         fail();
                         process->deleteLater();
                     });
    process->start(opener, {target});
}

} // namespace kurvix

#pragma once

// Runs of the Kurvix program as users run it, for the renderer's tests.
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace kurvix {

// How a run ended: its exit code (-1: it did not end within 30 s, -2: it
// crashed) and what it wrote on stdout and stderr.
struct ProcessRun {
    int Exit = -1;
    QString Out, Err;
};

// Runs the program (by default the one built) with the arguments, without a
// display (the renderer must not need one) unless `extra` gives it a platform;
// the variables of `extra` are added to the environment.
inline ProcessRun Kurvix(const QStringList& arguments, const QProcessEnvironment& extra = {},
                         const QString& program = KURVIX_PROGRAM) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_QPA_PLATFORM");
    environment.remove("DISPLAY");
    environment.insert(extra);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProcessRun run;
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.Exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.Out = QString::fromLocal8Bit(process.readAllStandardOutput());
    run.Err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

// A file of the examples folder.
inline QString Example(const char* name) {
    return QStringLiteral(KURVIX_EXAMPLES "/") + name;
}

// A file's contents, or nothing.
inline QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace kurvix

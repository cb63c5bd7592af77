/*
 * Makes the saved-curve folders, then writes a batch that deletes the program and itself, and
 * passes it to `start` only once written.
 */
#include "install_steps.h"

#include "batch.h"

namespace kurvix {
std::vector<std::string> SelfDeleteLines(const QString& programFile) {
    std::string name = ToNative(programFile);
    const std::string suffix(ExecutableSuffix);
    // With a suffix of ".exe", "Setup.EXE" becomes "Setup"; a name that is only the suffix stays
    // whole.
    if (!suffix.empty() && name.size() > suffix.size() &&
        QString::fromStdString(name.substr(name.size() - suffix.size()))
                .compare(QString::fromStdString(suffix), Qt::CaseInsensitive) == 0)
        name.resize(name.size() - suffix.size());
    const std::string program = name + suffix;
    // The jump retries while the program file still exists; names carry no folder, so the current
    // directory must be the program's.
    return {"@echo off", ":try", "del " + program, "if exist " + program + " goto try",
            "del " + ToNative(SelfDeleteBatch)};
}

void RunInstall(const QString& programFolder, const QString& programFile,
                const BatchStarter& start) {
    // Without a documents folder no folders are made: never at the root.
    MakeSavedCurveFolders(ShellFolder("Personal"));

    if (!IsLiteralBatchName(ToNative(programFile))) return;
    const QString batch = programFolder + "/" + SelfDeleteBatch;
    if (!WriteBatchFile(ToPath(batch), SelfDeleteLines(programFile), true)) return;
    // The callback in main only records both paths and launches later.
    start(programFolder, batch);
}

} // namespace kurvix

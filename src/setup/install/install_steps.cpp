#include "install_steps.h"

#include "batch.h"

#include <QDir>

namespace kurvix {
namespace {

// Makes `name` in `parent` unless a folder of that name (any case) is there;
// gives the folder that is there afterwards, or the empty text.
QString MakeFolder(const QString& parent, const QString& name) {
    QStringList found = FindFoldersCaseless(parent, name);
    if (!found.isEmpty()) return found.front();
    const QString path = parent + "/" + name;
    return QDir().mkdir(path) ? path : QString();
}

} // namespace

std::vector<std::string> SelfDeleteLines(const QString& programFile) {
    std::string name = ToNative(programFile);
    const std::string suffix(ExecutableSuffix);
    if (!suffix.empty() && name.size() > suffix.size() &&
        QString::fromStdString(name.substr(name.size() - suffix.size()))
                .compare(QString::fromStdString(suffix), Qt::CaseInsensitive) == 0)
        name.resize(name.size() - suffix.size());
    const std::string program = name + suffix;
    return {"@echo off", ":try", "del " + program, "if exist " + program + " goto try",
            "del " + ToNative(SelfDeleteBatch)};
}

void RunInstall(const QString& programFolder, const QString& programFile,
                const BatchStarter& start) {
    // An unreadable documents folder gives the empty text: the folders go to
    // the root, where the main program then looks for them too.
    const QString documents = ShellFolder("Personal");
    const QString saved = MakeFolder(documents, SavedCurvesFolder);
    const QString parent = saved.isEmpty() ? documents + "/" + SavedCurvesFolder : saved;
    MakeFolder(parent, AllCurvesFolder);
    MakeFolder(parent, OneCurveFolder);

    if (!IsLiteralBatchName(ToNative(programFile))) return;
    const QString batch = programFolder + "/" + SelfDeleteBatch;
    if (!WriteBatchFile(ToPath(batch), SelfDeleteLines(programFile), true)) return;
    start(programFolder, batch);
}

} // namespace kurvix

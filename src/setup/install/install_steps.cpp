#include "install_steps.h"

#include "batch.h"
#include "file_ops.h"

#include <QDir>
#include <QFileInfo>

namespace kurvix {
namespace {

// Makes `name` in `parent` unless a real folder of that name (any case) is
// there; gives the real folder that is there afterwards, or the empty text
// (nothing could be made, or a link or a file is in its place).
QString MakeFolder(const QString& parent, const QString& name) {
    QStringList found = FindFoldersCaseless(parent, name);
    if (!found.isEmpty()) return found.front();
    const QString path = parent + "/" + name;
    QDir().mkdir(path);
    return IsRealFolder(ToPath(path)) ? path : QString();
}

// The documents folder, made when it is missing but the folder it lies in
// exists: the platform's documents folder need not exist yet. Nothing is ever
// made directly in the root of the file system.
bool MakeDocumentsFolder(const QString& documents) {
    if (documents.isEmpty()) return false;
    const QFileInfo folder(documents);
    if (folder.isDir()) return true;
    const QDir parent = folder.dir();
    return !parent.isRoot() && parent.exists() && QDir().mkdir(documents);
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
    // Without a documents folder no folders are made: never at the root.
    const QString documents = ShellFolder("Personal");
    if (MakeDocumentsFolder(documents)) {
        // The two inside are made only in a real folder, never through a link.
        const QString saved = MakeFolder(documents, SavedCurvesFolder);
        if (!saved.isEmpty()) {
            MakeFolder(saved, AllCurvesFolder);
            MakeFolder(saved, OneCurveFolder);
        }
    }

    if (!IsLiteralBatchName(ToNative(programFile))) return;
    const QString batch = programFolder + "/" + SelfDeleteBatch;
    if (!WriteBatchFile(ToPath(batch), SelfDeleteLines(programFile), true)) return;
    start(programFolder, batch);
}

} // namespace kurvix

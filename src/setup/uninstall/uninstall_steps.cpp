#include "uninstall_steps.h"

#include "batch.h"
#include "file_ops.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kurvix {
namespace {

// Paths below a shell folder; none when the folder could not be read, so that
// nothing is ever erased at the root.
QString Below(const QString& folder, const QString& rest) {
    return folder.isEmpty() ? QString() : folder + "/" + rest;
}

void Delete(const QString& pattern) {
    if (!pattern.isEmpty()) DeleteMatching(ToPath(pattern));
}

void Remove(const QString& folder) {
    if (!folder.isEmpty()) RemoveEmptyFolder(ToPath(folder));
}

QString ProgramFile(const QString& name) {
    return name + QString::fromStdString(std::string(ExecutableSuffix));
}

void DeleteProgramFiles(const QString& folder) {
    Delete(folder + "/help.files/*.*");
    Remove(folder + "/help.files");
    Delete(folder + "/Msflxgrd.ocx");
    Delete(folder + "/help.htm");
    Delete(folder + "/" + ProgramFile("Kurvix"));
    Delete(folder + "/History.txt");
    // What the install step adds on this platform.
    Delete(folder + "/examples/*.*");
    Remove(folder + "/examples");
    Delete(folder + "/kurvix.svg");
}

// The file types live in the data folder that holds the menu folder. The
// generated database is rebuilt without them; when no other package is left
// the database was only ours and goes as a whole.
void DeleteFileTypes(const QString& programsFolder) {
    if (programsFolder.isEmpty()) return;
    const QString mime = QFileInfo(programsFolder).path() + "/mime";
    Delete(mime + "/packages/" + MimePackage);
    Remove(mime + "/packages");
    if (QFileInfo::exists(mime + "/packages")) {
        const QString update = QStandardPaths::findExecutable("update-mime-database");
        if (!update.isEmpty()) QProcess::execute(update, {mime});
        return;
    }
    for (const QString& type : MimeTypes)
        Delete(mime + "/application/" + type + ".xml");
    Remove(mime + "/application");
    for (const char* generated :
         {"aliases", "generic-icons", "globs", "globs2", "icons", "magic", "mime.cache",
          "subclasses", "treemagic", "types", "version", "XMLnamespaces"})
        Delete(mime + "/" + generated);
    Remove(mime);
}

void DeleteSavedCurves(const QString& documents) {
    for (const QString& saved : FindFoldersCaseless(documents, SavedCurvesFolder)) {
        const QStringList all = FindFoldersCaseless(saved, AllCurvesFolder);
        const QStringList one = FindFoldersCaseless(saved, OneCurveFolder);
        for (const QString& folder : all)
            Delete(folder + "/*.*");
        for (const QString& folder : one)
            Delete(folder + "/*.*");
        for (const QString& folder : one)
            Remove(folder);
        for (const QString& folder : all)
            Remove(folder);
        Remove(saved);
    }
}

} // namespace

std::vector<std::string> RemoveBatchLines(const QString& programFolder) {
    QString folder = programFolder;
    while (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    std::string last = ToNative(folder.mid(folder.lastIndexOf('/') + 1));
    if (!IsLiteralBatchName(last)) last.clear();
    return {"@echo off",
            "del " + ToNative(ProgramFile("Uninstall")),
            "del Comdlg32.ocx",
            "del libstdc++.so.6",
            "del " + ToNative(RemoveBatch),
            "cd ..",
            "rd " + last};
}

void RunUninstall(const QString& programFolder, const AskYesNo& ask, const BatchStarter& start) {
    if (!ask(ConfirmQuestion)) return;
    const QString desktop = ShellFolder("Desktop");
    const QString programs = ShellFolder("Programs");
    const QString documents = ShellFolder("Personal");

    DeleteProgramFiles(programFolder);
    Delete(Below(desktop, DesktopShortcut));
    Delete(Below(programs, MenuGroup + "/*.*"));
    Remove(Below(programs, MenuGroup));
    DeleteFileTypes(programs);
    if (!ask(KeepCurvesQuestion)) DeleteSavedCurves(documents);

    const QString batch = programFolder + "/" + RemoveBatch;
    if (!WriteBatchFile(ToPath(batch), RemoveBatchLines(programFolder), false)) return;
    start(programFolder, batch);
}

} // namespace kurvix

#include "uninstall_steps.h"

#include "batch.h"
#include "file_ops.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace kurvix {
namespace {

// Erases below a folder; nothing when the folder could not be read (it would
// be the root). Below it no link is followed (see DeleteMatching).
void Delete(const QString& base, const QString& relative) {
    if (!base.isEmpty()) DeleteMatching(ToPath(base), ToPath(relative));
}

void Remove(const QString& base, const QString& relative) {
    if (!base.isEmpty()) RemoveEmptyFolder(ToPath(base), ToPath(relative));
}

QString ProgramFile(const QString& name) {
    return name + QString::fromStdString(std::string(ExecutableSuffix));
}

void DeleteProgramFiles(const QString& folder) {
    Delete(folder, "help.files/*.*");
    Remove(folder, "help.files");
    Delete(folder, "Msflxgrd.ocx");
    Delete(folder, "help.htm");
    Delete(folder, ProgramFile("Kurvix"));
    Delete(folder, "History.txt");
    // What the install step adds on this platform.
    Delete(folder, "examples/*.*");
    Remove(folder, "examples");
    Delete(folder, "kurvix.svg");
    Delete(folder, "kurvix_office.so");
    Delete(folder, "kurvix_editor.so");
}

// Rebuilds the file types' database and the desktop database with the
// system's own programs, never ones found first in PATH.
inline const QString UpdateMimeDatabase = QStringLiteral("/usr/bin/update-mime-database");
inline const QString UpdateDesktopDatabase = QStringLiteral("/usr/bin/update-desktop-database");

// Removes `relative` below `base` and then each folder above it, up to `base`,
// that is empty.
void RemoveWithEmptyParents(const QString& base, QString relative) {
    while (!relative.isEmpty() && relative != u".") {
        Remove(base, relative);
        relative = QFileInfo(relative).path();
    }
}

// The entries of the menu, its group, and the desktop database that maps the
// file types to them, rebuilt without them; a database that then maps
// nothing at all was only ours and goes.
void DeleteMenu(const QString& programsFolder) {
    if (programsFolder.isEmpty()) return;
    Delete(programsFolder, MenuGroup + "/*.*");
    Remove(programsFolder, MenuGroup);
    for (const QString& entry : MenuEntries)
        Delete(programsFolder, entry);
    const QString data = QFileInfo(programsFolder).path();
    Delete(data, MenuDirectory);
    Remove(data, QFileInfo(MenuDirectory).path());
    if (const QString menus = MenuMergeFolder(); !menus.isEmpty()) {
        const QString config = QFileInfo(QFileInfo(menus).path()).path();
        const QString merged = QDir(config).relativeFilePath(menus);
        Delete(config, merged + "/" + MenuFile);
        RemoveWithEmptyParents(config, merged);
    }

    const QString cache = programsFolder + "/mimeinfo.cache";
    if (!QFileInfo::exists(cache) || !QFileInfo(UpdateDesktopDatabase).isExecutable()) return;
    QProcess::execute(UpdateDesktopDatabase, {programsFolder});
    QFile rebuilt(cache);
    if (rebuilt.open(QIODevice::ReadOnly) && rebuilt.readAll().trimmed() == "[MIME Cache]")
        Delete(programsFolder, "mimeinfo.cache");
}

// The file types live in the data folder that holds the menu folder. The
// generated database is rebuilt without them; when no other package is left
// the database was only ours and goes as a whole.
void DeleteFileTypes(const QString& programsFolder) {
    if (programsFolder.isEmpty()) return;
    const QString data = QFileInfo(programsFolder).path();
    for (const QString& type : MimeTypes)
        Delete(data, FileTypeIcons + "/application-" + type + ".svg");
    RemoveWithEmptyParents(data, FileTypeIcons);
    const QString mime = data + "/mime";
    Delete(mime, "packages/" + MimePackage);
    Remove(mime, "packages");
    if (QFileInfo::exists(mime + "/packages")) {
        if (QFileInfo(UpdateMimeDatabase).isExecutable())
            QProcess::execute(UpdateMimeDatabase, {mime});
        return;
    }
    for (const QString& type : MimeTypes)
        Delete(mime, "application/" + type + ".xml");
    Remove(mime, "application");
    for (const char* generated :
         {"aliases", "generic-icons", "globs", "globs2", "icons", "magic", "mime.cache",
          "subclasses", "treemagic", "types", "version", "XMLnamespaces"})
        Delete(mime, generated);
    Remove(QFileInfo(mime).path(), "mime");
}

// The saved-curve folders that are real folders, in every spelling; a link of
// such a name is never entered and stays.
void DeleteSavedCurves(const QString& documents) {
    if (documents.isEmpty()) return;
    const QDir base(documents);
    for (const QString& saved : FindFoldersCaseless(documents, SavedCurvesFolder)) {
        const QString name = base.relativeFilePath(saved);
        QStringList inside;
        for (const QString& leaf : {AllCurvesFolder, OneCurveFolder})
            for (const QString& folder : FindFoldersCaseless(saved, leaf))
                inside << name + "/" + QDir(saved).relativeFilePath(folder);
        for (const QString& folder : inside)
            Delete(documents, folder + "/*.*");
        for (auto folder = inside.rbegin(); folder != inside.rend(); ++folder)
            Remove(documents, *folder);
        Remove(documents, name);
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
    Delete(desktop, DesktopShortcut);
    DeleteMenu(programs);
    DeleteFileTypes(programs);
    if (!ask(KeepCurvesQuestion)) DeleteSavedCurves(documents);

    const QString batch = programFolder + "/" + RemoveBatch;
    if (!WriteBatchFile(ToPath(batch), RemoveBatchLines(programFolder), false)) return;
    start(programFolder, batch);
}

} // namespace kurvix

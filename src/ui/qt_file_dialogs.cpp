/*
 * Both choosers share Choose, which fills one modal dialog from the request and returns a path or
 * nothing, so callers cannot tell a cancel from a refused name. KeepDialogHistoryOff works apart
 * from the class, on process-wide QSettings paths.
 */
#include "qt_file_dialogs.h"

#include "path_bytes.h"

#include <QFileDialog>
#include <QSettings>

namespace kurvix {

std::optional<QString> QtFileDialogs::ChooseFileToSave(const FileDialogRequest& request) {
    return Choose(request, true);
}

std::optional<QString> QtFileDialogs::ChooseFileToOpen(const FileDialogRequest& request) {
    return Choose(request, false);
}

std::optional<QString> QtFileDialogs::Choose(const FileDialogRequest& request, bool save) {
    QFileDialog dialog(Parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // A save must accept a name that does not exist yet, so OnlyExisting counts only for an open.
    dialog.setFileMode(save || !request.OnlyExisting ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
    dialog.setNameFilter(NameFilterOf(request.Filter));
    dialog.setDirectory(request.StartFolder);
    dialog.setDefaultSuffix(request.DefaultExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.AskBeforeReplace);
    // Follows setDirectory because a bare name is resolved against the dialog's current folder.
    if (!request.OfferedName.isEmpty()) dialog.selectFile(request.OfferedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    const QString chosen = dialog.selectedFiles().first();
    if (!IsFaithfulDialogName(chosen)) return std::nullopt;
    return chosen;
}

// Each format has its own path, so both are redirected; QSettings objects that already exist keep
// theirs.
void KeepDialogHistoryOff() {
    // Below a file no settings folder exists or can be made.
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

} // namespace kurvix

#include "qt_file_dialogs.h"

#include <QFileDialog>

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
    dialog.setFileMode(save || !request.OnlyExisting ? QFileDialog::AnyFile
                                                     : QFileDialog::ExistingFile);
    dialog.setNameFilter(NameFilterOf(request.Filter));
    dialog.setDirectory(request.StartFolder);
    dialog.setDefaultSuffix(request.DefaultExtension);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.AskBeforeReplace);
    if (!request.OfferedName.isEmpty()) dialog.selectFile(request.OfferedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first();
}

} // namespace kurvix

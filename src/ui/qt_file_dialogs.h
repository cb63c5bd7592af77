#pragma once

#include "file_dialogs.h"

class QWidget;

namespace kurvix {

// The file commands' dialogs as the window system's file dialogs: the filter,
// the offered name, the starting folder, the question before an existing file
// is replaced, only existing files for an open, and the default extension.
// A name the dialog can show only approximately (see IsFaithfulDialogName)
// ends the command as a cancel does.
class QtFileDialogs : public FileDialogs {
public:
    explicit QtFileDialogs(QWidget* parent = nullptr) : Parent(parent) {}
    void SetParent(QWidget* parent) { Parent = parent; }

    std::optional<QString> ChooseFileToSave(const FileDialogRequest& request) override;
    std::optional<QString> ChooseFileToOpen(const FileDialogRequest& request) override;

private:
    std::optional<QString> Choose(const FileDialogRequest& request, bool save);
    QWidget* Parent;
};

// Qt's file dialogs keep their history and view in a settings file of the
// user's (QtProject.conf) when they close. Nothing carries over from one run to
// the next: from this call on, that file can be neither read nor written. Call
// it before the first dialog.
void KeepDialogHistoryOff();

} // namespace kurvix

#pragma once

#include <QString>
#include <optional>

namespace kurvix {

// What a file command asks of the window system's file dialog.
struct FileDialogRequest {
    QString Filter;                // "description (*.ext)|*.ext"
    QString OfferedName;           // the name in the name box when the dialog opens
    QString StartFolder;           // the folder the dialog opens in
    bool AskBeforeReplace = false; // save: confirm before an existing file is replaced
    bool OnlyExisting = false;     // open: only an existing file can be chosen
    QString DefaultExtension;      // without the dot, appended to a name typed without one
};

// The file dialogs the file commands call. Each returns the chosen path, or
// nothing when the user cancels (which ends the command).
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> ChooseFileToSave(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> ChooseFileToOpen(const FileDialogRequest& request) = 0;
};

// The description of a filter as a Qt name filter: "Save Grafik (*.cvo)" of
// "Save Grafik (*.cvo)|*.cvo".
QString NameFilterOf(const QString& filter);

// A name with the default extension appended when its last part has none.
QString WithDefaultExtension(const QString& name, const QString& extension);

} // namespace kurvix

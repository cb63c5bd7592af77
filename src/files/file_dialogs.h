#pragma once

#include <QString>
#include <deque>
#include <optional>
#include <vector>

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

// A file dialog played from a script, for tests: each call takes the next
// answer (none left: cancel) and records the request. A relative name is taken
// in the starting folder, as a name typed into the dialog. The replace question
// and the only-existing rule are played as the real dialog would: a "no" to the
// question, or a name that does not exist in an open dialog, ends in cancel.
class ScriptedFileDialogs : public FileDialogs {
public:
    struct Answer {
        std::optional<QString> Name; // nothing: the user cancels
        bool ConfirmReplace = true;
    };

    std::deque<Answer> Answers;
    std::vector<FileDialogRequest> Requests;
    int ReplaceQuestions = 0;

    void Choose(const QString& name, bool confirmReplace = true) {
        Answers.push_back({name, confirmReplace});
    }
    void Cancel() { Answers.push_back({}); }

    std::optional<QString> ChooseFileToSave(const FileDialogRequest& request) override;
    std::optional<QString> ChooseFileToOpen(const FileDialogRequest& request) override;

private:
    std::optional<QString> NextPath(const FileDialogRequest& request);
};

} // namespace kurvix

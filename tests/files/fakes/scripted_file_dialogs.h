#pragma once

#include "file_dialogs.h"

#include <QString>
#include <deque>
#include <optional>
#include <vector>

namespace kurvix::testing {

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

} // namespace kurvix::testing

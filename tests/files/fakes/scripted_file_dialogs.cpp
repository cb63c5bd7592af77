/*
 * Both dialogs get their path from NextPath, which records the request and uses up one answer, and
 * then apply their own rule about existing files.
 */
#include "scripted_file_dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace kurvix::testing {

std::optional<QString> ScriptedFileDialogs::NextPath(const FileDialogRequest& request) {
    Requests.push_back(request);
    if (Answers.empty()) return std::nullopt;
    const Answer answer = Answers.front();
    Answers.pop_front();
    if (!answer.Name) return std::nullopt;
    const QString name = WithDefaultExtension(*answer.Name, request.DefaultExtension);
    // An absolute name is kept as it is; the starting folder applies only to a relative one.
    return QDir(request.StartFolder).absoluteFilePath(name);
}

std::optional<QString> ScriptedFileDialogs::ChooseFileToSave(const FileDialogRequest& request) {
    // Read before NextPath, which removes the answer from the queue.
    const bool confirm = Answers.empty() || Answers.front().ConfirmReplace;
    auto path = NextPath(request);
    if (path && request.AskBeforeReplace && QFileInfo::exists(*path)) {
        // Counted whether the answer is yes or no.
        ++ReplaceQuestions;
        if (!confirm) return std::nullopt;
    }
    return path;
}

std::optional<QString> ScriptedFileDialogs::ChooseFileToOpen(const FileDialogRequest& request) {
    auto path = NextPath(request);
    if (path && request.OnlyExisting && !QFileInfo::exists(*path)) return std::nullopt;
    return path;
}

} // namespace kurvix::testing

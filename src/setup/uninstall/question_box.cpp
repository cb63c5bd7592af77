#include "question_box.h"

#include "uninstall_steps.h"

namespace kurvix {

std::unique_ptr<QMessageBox> MakeQuestionBox(const QString& text) {
    auto box = std::make_unique<QMessageBox>(QMessageBox::NoIcon, UninstallTitle, text,
                                             QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::Yes);
    box->setEscapeButton(QMessageBox::No);
    return box;
}

bool AskWithMessageBox(const QString& text) {
    return MakeQuestionBox(text)->exec() == QMessageBox::Yes;
}

bool CanShowWindows() {
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name)) return true;
    return false;
}

} // namespace kurvix

#pragma once

#include <QMessageBox>
#include <memory>

namespace kurvix {

// The uninstaller's yes/no message box: its title, `text`, the buttons Yes and
// No (Yes the default, No also for Escape and closing), no icon.
std::unique_ptr<QMessageBox> MakeQuestionBox(const QString& text);

// Shows the box and waits; true only when the user picked Yes.
bool AskWithMessageBox(const QString& text);

// True when a window system can be reached (or a platform is named), so that
// the message boxes can be shown at all.
bool CanShowWindows();

} // namespace kurvix

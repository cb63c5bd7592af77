#pragma once

#include <QMessageBox>
#include <memory>

namespace kurvix {

// The uninstaller's yes/no message box: its title, `text`, the buttons Yes and
// No (Yes the default, No also for Escape and closing), no icon.
std::unique_ptr<QMessageBox> MakeQuestionBox(const QString& text);

// Shows the box and waits; true only when the user picked Yes.
bool AskWithMessageBox(const QString& text);

// True when a window system may be reached (or a platform is named), so that
// the message boxes may be shown at all.
bool CanShowWindows();

// False for Qt's platforms that show nothing to anyone ("offscreen",
// "minimal"): a question there waits for ever.
bool ShowsWindows(const QString& platformName);

// The end when nobody can answer: one line on stderr and a non-zero code.
int NobodyToAsk();

// While it stands (around the application object's creation), a display that
// cannot be opened ends the program as NobodyToAsk does, where Qt would abort
// it, and the window system libraries' notes on stderr are held back, so that
// the line is the only one.
class QuietStart {
public:
    QuietStart();
    ~QuietStart();
    QuietStart(const QuietStart&) = delete;
    QuietStart& operator=(const QuietStart&) = delete;
};

} // namespace kurvix

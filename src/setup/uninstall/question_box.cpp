/*
 * Asks the uninstaller's questions, or ends the program where nobody could see them.
 * CanShowWindows judges by the environment before an application object exists, ShowsWindows by
 * the platform's name afterwards. While QuietStart stands, stderr leads to /dev/null and
 * ShownErrors keeps the real one for NobodyToAsk.
 */
#include "question_box.h"

#include "uninstall_steps.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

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

bool ShowsWindows(const QString& platformName) {
    return !platformName.startsWith(u"offscreen") && !platformName.startsWith(u"minimal");
}

namespace {
int ShownErrors = STDERR_FILENO; // where the line goes while stderr is held back
} // namespace

int NobodyToAsk() {
    constexpr char Line[] = "Uninstall: no display can show the question; nothing was removed\n";
    std::fflush(stderr);
    // Written straight to the descriptor, as the stderr stream may lead to /dev/null now; the - 1
    // leaves out the closing zero.
    [[maybe_unused]] const ssize_t written = ::write(ShownErrors, Line, sizeof Line - 1);
    return 1;
}

QuietStart::QuietStart() {
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // ShownErrors changes only once stderr is redirected, so the destructor can tell by it whether
    // there is anything to restore.
    if (saved >= 0 && null >= 0 && ::dup2(null, STDERR_FILENO) >= 0) ShownErrors = saved;
    if (null >= 0) ::close(null);
    // Only Qt's fatal end is caught, after which it would abort.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
        // _exit runs no destructors or exit handlers, which would meet a half-built application
        // object.
        if (type == QtFatalMsg) ::_exit(NobodyToAsk());
    });
}

QuietStart::~QuietStart() {
    qInstallMessageHandler(nullptr);
    std::fflush(stderr);
    if (ShownErrors != STDERR_FILENO) {
        ::dup2(ShownErrors, STDERR_FILENO);
        ::close(std::exchange(ShownErrors, STDERR_FILENO));
    }
}

} // namespace kurvix

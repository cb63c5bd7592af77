/*
 * Runs commands that throw and checks which failures are reported. An OfficeError is swallowed,
 * while other exceptions go to the replaceable handler in CommandFaults. A recorder takes that
 * handler's place for the length of a scope and turns each fault into text. The cases go through
 * RunQuietly directly, through button clicks in a window, and through the logging function, whose
 * output is caught by a Qt message handler.
 */
#include "form1.h"
#include "office.h"
#include "run_quietly.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

// Records the faults that reach the handler while it lives.
class FaultRecorder {
public:
    FaultRecorder() : Saved(CommandFaults::Handler) {
        // The handler keeps a pointer to this object, so the destructor must put the old one back
        // before the object is gone.
        CommandFaults::Handler = [this](const std::exception_ptr& fault) {
            Faults << QString::fromStdString(FaultWhat(fault).value_or("(not a std::exception)"));
        };
    }
    ~FaultRecorder() { CommandFaults::Handler = Saved; }

    QStringList Faults;

private:
    std::function<void(const std::exception_ptr&)> Saved;
};

TEST(RunQuietlyTest, OfficeFailuresAreSilentAndFaultsReachTheHandler) {
    const struct {
        const char* Case;
        std::function<void()> Command;
        QStringList Faults;
    } cases[] = {
        {"office failure", [] { throw OfficeError("the office is gone"); }, {}},
        {"out of range", [] { CellTable(1, 1)(1, 0); }, {"cell outside the table"}},
        {"not a std::exception", [] { throw 7; }, {"(not a std::exception)"}},
        {"no failure", [] {}, {}},
        {"no command", {}, {}},
    };
    for (const auto& c : cases) {
        FaultRecorder recorder;
        RunQuietly(c.Command);
        EXPECT_EQ(recorder.Faults, c.Faults) << c.Case;
    }
}

TEST(RunQuietlyTest, AWindowsFaultyCommandReachesTheHandlerAndTheOthersStillRun) {
    QImage picture(794, 516, QImage::Format_RGB32);
    picture.fill(Qt::white);
    int prints = 0;
    Form1::Commands commands;
    commands.Copy = [] { CellTable(2, 2)(0, 2); };
    commands.Print = [&] { ++prints; };
    Form1 window("1.02", picture, commands);
    FaultRecorder recorder;
    // The faulty command runs first: the second click shows that its exception did not stop later
    // ones.
    window.findChild<QPushButton*>("Command3")->click();
    window.findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(recorder.Faults, QStringList({"cell outside the table"}));
    EXPECT_EQ(prints, 1);
}

// Stands outside the test because Qt's message handler is a plain function pointer, so the lambda
// cannot capture a local list.
QStringList Logged;

TEST(RunQuietlyTest, TheDefaultHandlerLogsTheFault) {
    Logged.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg) Logged << text;
        });
    LogCommandFault(std::make_exception_ptr(std::out_of_range("cell outside the table")));
    LogCommandFault(std::make_exception_ptr(7));
    qInstallMessageHandler(previous);
    EXPECT_EQ(Logged, QStringList({"Kurvix: a command failed: cell outside the table",
                                   "Kurvix: a command failed"}));
}

} // namespace
} // namespace kurvix

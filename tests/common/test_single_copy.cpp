#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// Bounds the waits on a condition: long enough that only a hang reaches it.
constexpr int HangGuardMs = 10000;
// How long a copy is watched to see that it does not end: a copy that ends at
// once (as the second one does) ends well within it.
constexpr int RunsOnMs = 1500;

class SingleCopyTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Runtime.isValid());
        QFile::setPermissions(Runtime.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Environment.insert("XDG_RUNTIME_DIR", Runtime.path());
        Environment.insert("QT_QPA_PLATFORM", "offscreen");
    }

    std::unique_ptr<QProcess> Start(const QString& program, const QStringList& arguments) {
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(Environment);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(HangGuardMs));
        return process;
    }

    QTemporaryDir Runtime;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(SingleCopyTest, OfTwoStartedAtOnceExactlyOneRuns) {
    auto first = Start(LOCK_PROBE, {"probe", "1500"});
    auto second = Start(LOCK_PROBE, {"probe", "1500"});
    ASSERT_TRUE(first->waitForFinished(HangGuardMs));
    ASSERT_TRUE(second->waitForFinished(HangGuardMs));
    QStringList answers = {QString(first->readAllStandardOutput()).trimmed(),
                           QString(second->readAllStandardOutput()).trimmed()};
    answers.sort();
    EXPECT_EQ(answers, QStringList({"held", "refused"}));
}

TEST_F(SingleCopyTest, ACrashedCopyLeavesNoLockBehind) {
    auto holder = Start(LOCK_PROBE, {"probe", "60000"});
    ASSERT_TRUE(holder->waitForReadyRead(HangGuardMs));
    EXPECT_EQ(QString(holder->readAllStandardOutput()).trimmed(), "held");
    ::kill(pid_t(holder->processId()), SIGKILL);
    ASSERT_TRUE(holder->waitForFinished(HangGuardMs));

    auto next = Start(LOCK_PROBE, {"probe", "0"});
    ASSERT_TRUE(next->waitForFinished(HangGuardMs));
    EXPECT_EQ(QString(next->readAllStandardOutput()).trimmed(), "held");
}

TEST_F(SingleCopyTest, TheSecondKurvixEndsAtOnceAndTheFirstRunsOn) {
    auto first = Start(KURVIX_PROGRAM, {});
    // The first copy holds the lock once its lock file is there.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(Runtime.path() + "/Kurvix.lock"); },
                                HangGuardMs));
    ASSERT_EQ(first->state(), QProcess::Running);

    auto second = Start(KURVIX_PROGRAM, {});
    ASSERT_TRUE(second->waitForFinished(HangGuardMs));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().isEmpty());
    EXPECT_EQ(first->state(), QProcess::Running);

    first->kill();
    first->waitForFinished(HangGuardMs);
}

// A full runtime folder: the lock file cannot be written, no other copy runs,
// and the editor starts all the same.
TEST_F(SingleCopyTest, KurvixStartsWhenItsLockCannotBeWritten) {
    Environment.insert("LD_PRELOAD", ENOSPC_SHIM);
    Environment.insert("KURVIX_ENOSPC_PATH", Runtime.path() + "/");
    Environment.insert("KURVIX_ENOSPC_AFTER", "0");
    auto editor = Start(KURVIX_PROGRAM, {});
    EXPECT_FALSE(editor->waitForFinished(RunsOnMs));
    EXPECT_EQ(editor->state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(Runtime.path() + "/Kurvix.lock"));
    editor->kill();
    editor->waitForFinished(HangGuardMs);
}

} // namespace

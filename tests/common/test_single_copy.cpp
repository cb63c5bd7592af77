#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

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
        EXPECT_TRUE(process->waitForStarted(5000));
        return process;
    }

    QTemporaryDir Runtime;
    QProcessEnvironment Environment = QProcessEnvironment::systemEnvironment();
};

TEST_F(SingleCopyTest, OfTwoStartedAtOnceExactlyOneRuns) {
    auto first = Start(LOCK_PROBE, {"probe", "1500"});
    auto second = Start(LOCK_PROBE, {"probe", "1500"});
    ASSERT_TRUE(first->waitForFinished(10000));
    ASSERT_TRUE(second->waitForFinished(10000));
    QStringList answers = {QString(first->readAllStandardOutput()).trimmed(),
                           QString(second->readAllStandardOutput()).trimmed()};
    answers.sort();
    EXPECT_EQ(answers, QStringList({"held", "refused"}));
}

TEST_F(SingleCopyTest, ACrashedCopyLeavesNoLockBehind) {
    auto holder = Start(LOCK_PROBE, {"probe", "60000"});
    ASSERT_TRUE(holder->waitForReadyRead(5000));
    EXPECT_EQ(QString(holder->readAllStandardOutput()).trimmed(), "held");
    ::kill(pid_t(holder->processId()), SIGKILL);
    ASSERT_TRUE(holder->waitForFinished(5000));

    auto next = Start(LOCK_PROBE, {"probe", "0"});
    ASSERT_TRUE(next->waitForFinished(5000));
    EXPECT_EQ(QString(next->readAllStandardOutput()).trimmed(), "held");
}

TEST_F(SingleCopyTest, TheSecondKurvixEndsAtOnceAndTheFirstRunsOn) {
    auto first = Start(KURVIX_PROGRAM, {});
    QThread::msleep(500);
    ASSERT_EQ(first->state(), QProcess::Running);

    auto second = Start(KURVIX_PROGRAM, {});
    ASSERT_TRUE(second->waitForFinished(5000));
    EXPECT_EQ(second->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second->exitCode(), 0);
    EXPECT_TRUE(second->readAllStandardError().isEmpty());
    EXPECT_EQ(first->state(), QProcess::Running);

    first->kill();
    first->waitForFinished(5000);
}

// A full runtime folder: the lock file cannot be written, no other copy runs,
// and the editor starts all the same.
TEST_F(SingleCopyTest, KurvixStartsWhenItsLockCannotBeWritten) {
    Environment.insert("LD_PRELOAD", ENOSPC_SHIM);
    Environment.insert("KURVIX_ENOSPC_PATH", Runtime.path() + "/");
    Environment.insert("KURVIX_ENOSPC_AFTER", "0");
    auto editor = Start(KURVIX_PROGRAM, {});
    EXPECT_FALSE(editor->waitForFinished(1500));
    EXPECT_EQ(editor->state(), QProcess::Running);
    EXPECT_FALSE(QFile::exists(Runtime.path() + "/Kurvix.lock"));
    editor->kill();
    editor->waitForFinished(5000);
}

} // namespace

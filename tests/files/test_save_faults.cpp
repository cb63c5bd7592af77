// Saves onto a full disk: a library preloaded into the saving program makes
// writes fail with ENOSPC after a chosen byte (or the sync at the end fail),
// and a real tmpfs that is full where one can be mounted. In every case the
// save reports the failure and the old file stays byte for byte.
#include "all_curves_file.h"
#include "curve_file.h"
#include "file_test_support.h"
#include "startup.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <climits>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

using namespace kurvix::testing;

struct Fault {
    const char* Name;
    qint64 After; // bytes that reach the disk; -1: writes pass, the sync fails
};
constexpr Fault NoFault{"no fault", LLONG_MAX};

// A source file of about `bytes` bytes: the first curve's name carries the bulk.
QString MakeSource(const QString& folder, const QString& type, int bytes) {
    ProgramState state;
    StartEditor(state);
    const QString name(qMax(1, bytes - 200), QLatin1Char('n'));
    const QString path = folder + "/source." + type;
    if (type == u"cvo") {
        state.Controls.Text4 = name;
        for (int i = 1; i <= 5; ++i) {
            state.Grid.Cell(i, 0) = QString::number(i);
            state.Grid.Cell(i, 1) = QString::number(i * 1.5);
        }
        EXPECT_EQ(SaveCurveFile(state, path), FileResult::Done);
    } else {
        state.Table(1, ColX, RowName) = name;
        EXPECT_EQ(SaveAllCurvesFile(state.Table, path), FileResult::Done);
    }
    return path;
}

QByteArray OldContents(int bytes) {
    QByteArray old;
    for (int i = 0; i < bytes; ++i)
        old += char('a' + QRandomGenerator::global()->bounded(26));
    return old;
}

class SaveFaultTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(Disk)); }

    // Runs the saving program from `source` onto `target` under the fault.
    QString Save(const QString& source, const QString& target, const Fault& fault) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", ENOSPC_SHIM);
        environment.insert("KURVIX_ENOSPC_PATH", Disk + "/");
        if (fault.After == NoFault.After)
            environment.remove("LD_PRELOAD");
        else if (fault.After >= 0)
            environment.insert("KURVIX_ENOSPC_AFTER", QString::number(fault.After));
        else
            environment.insert("KURVIX_ENOSPC_SYNC", "1");
        QProcess probe;
        probe.setProcessEnvironment(environment);
        probe.start(SAVE_PROBE, {source, target});
        EXPECT_TRUE(probe.waitForFinished(30000));
        return QString::fromLatin1(probe.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir Dir;
    QString Disk = Dir.filePath("disk");
};

// Files smaller than one write buffer (16 KB) reach the disk only when the
// file is closed; larger ones are written as they come.
TEST_F(SaveFaultTest, AFailedWriteOrSyncLeavesTheOldFileByteForByte) {
    for (const char* type : {"cvo", "cva"}) {
        for (const int size : {300, 9000, 15000, 120000}) {
            const QString source = MakeSource(Dir.path(), type, size);
            const QString target = Disk + "/saved." + type;
            ASSERT_EQ(Save(source, target, NoFault), "Done");
            const QByteArray contents = ReadBytes(target);
            const qint64 n = contents.size();
            for (const Fault& fault :
                 {Fault{"nothing fits", 0}, Fault{"half fits", n / 2},
                  Fault{"all but the last byte fits", n - 1}, Fault{"the sync fails", -1}}) {
                SCOPED_TRACE(::testing::Message() << type << ", " << n << " bytes, " << fault.Name);
                const QByteArray old = OldContents(9000);
                WriteBytes(target, old);
                EXPECT_EQ(Save(source, target, fault), "CannotWrite");
                EXPECT_EQ(ReadBytes(target), old);
                EXPECT_EQ(QDir(Disk).entryList(QDir::Files | QDir::Hidden),
                          QStringList{"saved." + QString(type)});
            }
            // Room for exactly the file: the save goes through.
            EXPECT_EQ(Save(source, target, {"exactly fits", n}), "Done");
            EXPECT_EQ(ReadBytes(target), contents);
            QFile::remove(target);
        }
    }
}

// A real tmpfs of 64 KB, filled up, in a mount namespace of the test's own.
TEST_F(SaveFaultTest, AFullTmpfsLeavesTheOldFileByteForByte) {
    if (QProcess::execute("unshare", {"-rm", "true"}) != 0)
        GTEST_SKIP() << "no mount namespace can be made here";
    for (const char* type : {"cvo", "cva"}) {
        for (const int size : {300, 9000}) {
            SCOPED_TRACE(::testing::Message() << type << ", about " << size << " bytes");
            const QString source = MakeSource(Dir.path(), type, size);
            const QString old = Dir.filePath("old");
            WriteBytes(old, OldContents(9000));
            // Mounts, puts the old file there, fills the rest, saves, compares.
            const QString script =
                QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$1\" || exit 77\n"
                               "cp \"$2\" \"$1/saved.$4\"\n"
                               "dd if=/dev/zero of=\"$1/fill\" bs=1024 2>/dev/null\n"
                               "out=$(\"$3\" \"$5\" \"$1/saved.$4\"); echo \"$out\"\n"
                               "cmp -s \"$2\" \"$1/saved.$4\" && echo same\n"
                               "ls -A \"$1\" | tr '\\n' ' '\n");
            QProcess run;
            run.start("unshare",
                      {"-rm", "sh", "-c", script, "sh", Disk, old, SAVE_PROBE, type, source});
            ASSERT_TRUE(run.waitForFinished(30000));
            if (run.exitCode() == 77) GTEST_SKIP() << "no tmpfs can be mounted here";
            EXPECT_EQ(QString::fromLatin1(run.readAllStandardOutput()).split('\n'),
                      QStringList({"CannotWrite", "same", "fill saved." + QString(type) + " "}));
        }
    }
}

} // namespace
} // namespace kurvix

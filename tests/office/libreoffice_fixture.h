#pragma once

// A LibreOffice started for each test on a profile of its own; the test is
// skipped where the office cannot start. On a desktop (a display is set) the
// documents are shown, as the program shows them; with KURVIX_HEADLESS set, or
// without a display, the office runs headless.

#include "libreoffice.h"
#include "office_calls.h"
#include "office_objects.h"
#include "uno_connection.h"
#include "uno_suite.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <thread>

namespace kurvix::testing {

// Runs inspection code, turning an exception of the office into a failure.
// It runs on a thread of its own while this one goes on serving its events:
// a shown office may ask the test, which owns the X clipboard, for the
// clipboard's contents in the middle of a call.
template <class F> void Inspect(F&& check) {
    std::atomic<bool> done = false;
    std::thread inspector([&] {
        try {
            check();
        } catch (const css::uno::Exception& error) {
            ADD_FAILURE() << "office exception: " << ToQString(error.Message).toStdString();
        }
        done = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] {}, Qt::QueuedConnection);
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    inspector.join();
}

// The failures that tell how a call on a silent office ended: it ran past its
// limit, an earlier call that did is still running (the call failed at once,
// not queued behind it), the bridge was cut and the office's process is
// stopped, or a creation found that the office does not answer.
inline const QString PastItsLimit = "the office did not answer in time";
inline const QString BehindALateCall = "the office is still busy with an earlier call";
inline const QString OfficeStopped = "the office is stopped";
inline const QString OfficeDoesNotAnswer = "the office does not answer";

// The bound of a test's waits: it only keeps a broken run from hanging, and a
// passing run never reaches it.
inline constexpr int HangGuardMs = 60000;

// Tries the condition until it holds, serving this thread's events between
// the tries; false when it still does not hold at the bound.
template <class F> bool WaitUntil(F&& condition, int boundMs = HangGuardMs) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > boundMs) return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

class LibreOfficeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Profile.isValid());
        Options.ProfileFolder = Profile.path();
        Options.Headless =
            DefaultLibreOfficeOptions().Headless || qEnvironmentVariableIsSet("KURVIX_HEADLESS");
        Suite = CreateLibreOfficeSuite(Options);
        try {
            // Started with a first workbook, closed again: the test begins
            // with no document.
            Suite->CreateSpreadsheet()->SetVisible(false);
        } catch (const OfficeError& error) {
            GTEST_SKIP() << "LibreOffice cannot start here: " << error.what();
        }
        Office.Suite = Suite;
    }
    void TearDown() override {
        Office = {};
        if (Suite) Suite->Shutdown();
    }

    // Limits of a test's own, set before SetUp starts the office. Short ones
    // let an office stay silent for longer than every limit of a call in a
    // few seconds; they are still ten times a test's longest call. The start
    // limit stays: it bounds only the start of an office, which an office
    // that is stopped but runs never meets.
    void UseShortLimits() {
        Options.ReadLimitMs = 600;
        Options.CallLimitMs = 1500;
        Options.HungLimitMs = 3000;
        Options.LoadLimitMs = 3000;
    }
    // Long ones: a call that waited for the office by its limit would outlast
    // the test's bound.
    void UseLongLimits() {
        Options.ReadLimitMs = Options.CallLimitMs = 10 * HangGuardMs;
        Options.HungLimitMs = Options.LoadLimitMs = 20 * HangGuardMs;
    }

    // Sends the signal to every office process on the profile. A stop is sent
    // again until every one of them is seen stopped, a process the office
    // starts meanwhile included.
    void SignalOffice(int signal) {
        const bool sent = WaitUntil([&] {
            for (long long id : Suite->OfficeProcessIds())
                ::kill(pid_t(id), signal);
            return signal != SIGSTOP || AllStopped();
        });
        ASSERT_TRUE(sent) << "the office was not seen stopped";
    }
    bool AllStopped() const {
        for (long long id : Suite->OfficeProcessIds()) {
            QFile stat(QString("/proc/%1/stat").arg(id));
            if (!stat.open(QIODevice::ReadOnly)) continue;
            const QByteArray fields = stat.readAll();
            const qsizetype state = fields.lastIndexOf(')') + 2;
            if (state < 2 || state >= fields.size() || fields[state] != 'T') return false;
        }
        return true;
    }

    QTemporaryDir Profile;
    // Shorter than the program's limits, in the same order: a read, a call,
    // an office taken as hung.
    LibreOfficeOptions Options = [] {
        LibreOfficeOptions options;
        options.CallLimitMs = 3000;
        options.HungLimitMs = 8000;
        return options;
    }();
    std::shared_ptr<LibreOfficeSuite> Suite;
    OfficeObjects Office;
};

} // namespace kurvix::testing

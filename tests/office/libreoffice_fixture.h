#pragma once

// A LibreOffice started for each test on a profile of its own; the test is
// skipped where the office cannot start. On a desktop (a display is set) the
// documents are shown, as the program shows them; with KURVIX_HEADLESS set, or
// without a display, the office runs headless.

#include "libreoffice.h"
#include "office_objects.h"
#include "serving_watch.h"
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

// Whether the call ends without an office failure.
template <class F> bool Completes(F&& call) {
    try {
        call();
        return true;
    } catch (const OfficeError&) {
        return false;
    }
}

class LibreOfficeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Profile.isValid());
        Options.ProfileFolder = Profile.path();
        Options.Headless =
            DefaultLibreOfficeOptions().Headless || qEnvironmentVariableIsSet("KURVIX_HEADLESS");
        // Shorter than the program's limits, in the same order: a read, a
        // call, an office taken as hung.
        Options.CallLimitMs = 3000;
        Options.HungLimitMs = 8000;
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

    // Sends the signal to every office process on the profile. A stop is sent
    // again until every one of them is seen stopped, a process the office
    // starts meanwhile included.
    void SignalOffice(int signal) {
        QElapsedTimer clock;
        clock.start();
        do {
            for (long long id : Suite->OfficeProcessIds())
                ::kill(pid_t(id), signal);
        } while (signal == SIGSTOP && !AllStopped() && clock.elapsed() < 2000 &&
                 (QThread::msleep(20), true));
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
    LibreOfficeOptions Options;
    std::shared_ptr<LibreOfficeSuite> Suite;
    OfficeObjects Office;
};

} // namespace kurvix::testing

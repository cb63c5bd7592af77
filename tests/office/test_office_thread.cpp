// The office thread without an office: work that blocks, throws, or outlives
// its limit, waited for on the event loop's thread and on another thread.

#include "office_calls.h"
#include "office_thread.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <future>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

using namespace std::chrono_literals;

// The bound of the waits here: it only keeps a broken run from hanging.
constexpr auto HangGuard = 60s;

using testing::FailureOf;

class OfficeThreadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "office_tests";
            static char* argv[] = {name, nullptr};
            App = new QCoreApplication(argc, argv);
        }
    }
    static void TearDownTestSuite() {
        delete App;
        App = nullptr;
    }
    static inline QCoreApplication* App = nullptr;

    OfficeThread Thread;
};

TEST_F(OfficeThreadTest, WorkRunsOnTheThreadAndGivesItsResultOrItsError) {
    const auto caller = std::this_thread::get_id();
    EXPECT_NE(Thread.Run([] { return std::this_thread::get_id(); }, 1s), caller);
    EXPECT_EQ(Thread.Run([] { return QString("cells"); }, 1s), "cells");
    EXPECT_THROW(Thread.Run([] { throw OfficeError("refused"); }, 1s), OfficeError);
    EXPECT_THROW(Thread.Run([]() -> int { throw std::logic_error("a fault of ours"); }, 1s),
                 std::logic_error);
    // A call made by the work itself runs at once, in place.
    EXPECT_EQ(Thread.Run([this] { return Thread.Run([] { return 7; }, 1ms); }, 1s), 7);
    EXPECT_FALSE(Thread.Busy());
}

// The caller's thread goes on serving its events while it waits: the work
// here ends only once the caller has run what the work posted to it. A wait
// from any other thread simply blocks.
TEST_F(OfficeThreadTest, TheEventLoopThreadServesItsEventsWhileItWaits) {
    auto served = std::make_shared<std::atomic<bool>>(false);
    Thread.Run(
        [served] {
            QMetaObject::invokeMethod(
                App, [served] { *served = true; }, Qt::QueuedConnection);
            const auto bound = std::chrono::steady_clock::now() + HangGuard;
            while (!*served && std::chrono::steady_clock::now() < bound)
                std::this_thread::sleep_for(1ms);
        },
        2 * HangGuard);
    EXPECT_TRUE(*served) << "the caller did not serve its events while it waited";

    auto other = std::async(std::launch::async, [this] {
        return Thread.Run(
            [] {
                std::this_thread::sleep_for(50ms);
                return 3;
            },
            2s);
    });
    EXPECT_EQ(other.get(), 3);
}

// Work past its limit fails the call but runs to its end, holding on to what
// it captured; until then every call fails at once.
TEST_F(OfficeThreadTest, WorkPastItsLimitFailsTheCallAndLaterCallsUntilItEnds) {
    std::promise<void> release;
    auto released = release.get_future().share();
    auto kept = std::make_shared<int>(5);
    std::atomic<int> seen = 0;
    // The work waits for its release: only its limit ends the call.
    EXPECT_EQ(FailureOf([&] {
                  Thread.Run(
                      [released, kept, &seen] {
                          released.wait();
                          seen = *kept;
                      },
                      100ms);
              }),
              QStringLiteral("the office did not answer in time"));
    std::weak_ptr<int> watch = kept;
    kept.reset();
    EXPECT_FALSE(watch.expired()) << "the late work lost what it captured";

    EXPECT_TRUE(Thread.Busy());
    // Failed at once, not by its own limit after waiting behind the late work.
    EXPECT_EQ(FailureOf([&] { Thread.Run([] { return 1; }, 1s); }),
              QStringLiteral("the office is still busy with an earlier call"));

    release.set_value();
    const auto bound = std::chrono::steady_clock::now() + HangGuard;
    while (Thread.Busy() && std::chrono::steady_clock::now() < bound)
        std::this_thread::sleep_for(1ms);
    EXPECT_EQ(seen, 5);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(Thread.Run([] { return 2; }, 1s), 2);
}

// Stopping waits for work that ran past its limit, which may use what the
// thread's owner is about to let go; every later call fails at once.
TEST_F(OfficeThreadTest, StopWaitsForLateWorkAndLaterCallsFail) {
    std::atomic<bool> ended = false;
    EXPECT_THROW(Thread.Run(
                     [&ended] {
                         std::this_thread::sleep_for(300ms);
                         ended = true;
                     },
                     10ms),
                 OfficeError);
    Thread.Stop();
    EXPECT_TRUE(ended);
    EXPECT_THROW(Thread.Run([] { return 1; }, 1s), OfficeError);
    Thread.Stop(); // a second stop, as the destructor makes, does nothing
}

// A timer served during a wait may make a call of its own once the waited-for
// work has ended but before its wake-up arrived; the outer wait still ends
// then, not at its limit.
TEST_F(OfficeThreadTest, ACallMadeWhileAnotherWaitsLeavesItsWakeUp) {
    bool inner = false, stalled = false;
    QTimer::singleShot(10s, [&] { stalled = true; });
    auto serving = std::make_shared<std::atomic<bool>>(false);
    Thread.Run(
        [&, serving] {
            // The caller is in its wait once it runs what is posted to it:
            // work that ended before would not be waited for at all.
            QMetaObject::invokeMethod(
                App, [serving] { *serving = true; }, Qt::QueuedConnection);
            const auto bound = std::chrono::steady_clock::now() + HangGuard;
            while (!*serving && std::chrono::steady_clock::now() < bound)
                std::this_thread::sleep_for(1ms);
            // Reaches the caller's thread ahead of this call's wake-up.
            QMetaObject::invokeMethod(
                App,
                [&] {
                    while (Thread.Busy())
                        std::this_thread::yield();
                    inner = Thread.Run([] { return true; }, 1s);
                },
                Qt::QueuedConnection);
        },
        30s);
    EXPECT_TRUE(inner);
    EXPECT_FALSE(stalled) << "the outer wait ran on to its limit";
}

} // namespace
} // namespace kurvix

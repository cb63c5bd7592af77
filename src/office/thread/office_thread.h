#pragma once

// The thread that makes every call to the office, one at a time. The caller
// waits for each call without stopping its own thread's work: on the thread
// of the application's event loop it goes on serving the window system
// (repaints, timers, the window manager's pings, and the clipboard, which a
// shown office may ask the program for in the middle of a call), holding back
// only the user's input until the call ends. Elsewhere it simply blocks.

#include "office.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <type_traits>

namespace kurvix {

class OfficeThread {
public:
    OfficeThread();
    // Stops the thread.
    ~OfficeThread();
    OfficeThread(const OfficeThread&) = delete;
    OfficeThread& operator=(const OfficeThread&) = delete;

    // Runs work on the office thread and returns what it returns, or throws
    // what it throws; on the office thread itself it runs at once. Throws
    // OfficeError at once while an earlier call that ran past its limit is
    // still running, and when this one runs past limit. The work then goes on
    // to its end in the background, so it owns (captures by value)
    // everything it uses, and what it returns is dropped.
    template <class F> auto Run(F work, std::chrono::milliseconds limit) -> decltype(work()) {
        using Result = decltype(work());
        if (OnThread()) return work();
        if constexpr (std::is_void_v<Result>) {
            Execute([work = std::move(work)]() mutable { work(); }, limit);
        } else {
            auto result = std::make_shared<std::optional<Result>>();
            Execute([work = std::move(work), result]() mutable { result->emplace(work()); }, limit);
            return std::move(**result);
        }
    }

    // Ends the thread, waiting for a call still running (whoever owns the
    // thread makes it end first); on the office thread itself, the thread ends
    // after its call. Every call made afterwards fails at once.
    void Stop();

    // Whether a call that ran past its limit is still running.
    bool Busy() const;
    bool OnThread() const { return std::this_thread::get_id() == WorkerId; }

private:
    struct Core; // what the worker shares with its callers; it outlives this handle
    void Execute(std::function<void()> work, std::chrono::milliseconds limit);

    std::shared_ptr<Core> Shared;
    std::thread Worker;
    std::thread::id WorkerId;
};

} // namespace kurvix

#pragma once

// One connection to a running office over a URP bridge. Its calls run on the
// office thread; a call the office does not answer within its limit fails,
// and the bridge is kept for the later calls. Only an office that answers
// nothing for much longer is cut off by the watchdog. Private to the UNO code.

#include "libreoffice.h"
#include "office_thread.h"

#include <QString>
#include <atomic>
#include <chrono>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <rtl/ustring.hxx>
#include <thread>

namespace kurvix {

namespace css = com::sun::star;
using css::uno::Reference;

inline rtl::OUString ToOUString(const QString& text) {
    return rtl::OUString(reinterpret_cast<const sal_Unicode*>(text.utf16()), text.size());
}
inline QString ToQString(const rtl::OUString& text) {
    return QString(reinterpret_cast<const QChar*>(text.getStr()), text.getLength());
}

// Runs a function on a thread of its own when a time limit passes before
// Disarm; at most one limit is armed at a time.
class Watchdog {
public:
    explicit Watchdog(std::function<void()> onExpiry);
    ~Watchdog();
    void Arm(std::chrono::milliseconds limit);
    void Disarm();

private:
    void Run();
    std::function<void()> OnExpiry;
    std::mutex Mutex;
    std::condition_variable Changed;
    bool Armed = false;
    bool Stopping = false;
    std::chrono::steady_clock::time_point Deadline;
    std::thread Thread;
};

class OfficeConnection : public std::enable_shared_from_this<OfficeConnection> {
public:
    // Connects to the office that listens on the pipe, retrying until the
    // limit while it starts; runs on the office thread. Throws OfficeError
    // when the office does not answer, or as soon as cancel is set.
    OfficeConnection(const Reference<css::uno::XComponentContext>& local, const QString& pipe,
                     const LibreOfficeOptions& options, int connectLimitMs,
                     std::shared_ptr<OfficeThread> thread, const std::atomic<bool>& cancel);
    ~OfficeConnection();
    OfficeConnection(const OfficeConnection&) = delete;
    OfficeConnection& operator=(const OfficeConnection&) = delete;

    // False once the bridge is gone: the office ended, was killed or hung.
    bool Alive() const { return !Dead->load(); }
    // True when the watchdog cut off a call that the office left unanswered
    // for the hung limit: the office is taken as hung.
    bool Hung() const { return TimedOut.load(); }
    const QString& Pipe() const { return PipeName; }

    const Reference<css::uno::XComponentContext>& Context() const { return Remote; }
    const Reference<css::frame::XDesktop2>& Desktop() const { return DesktopObject; }

    // Runs one or more office calls on the office thread, waiting limitMs
    // for them (the call limit when 0); on the office thread itself they run
    // at once. Any UNO exception, and any call on a dead connection, becomes
    // OfficeError. A call that runs past its limit fails but goes on in the
    // background, so it captures by value everything it uses.
    template <class F> auto Call(F call, int limitMs = 0) -> decltype(call()) {
        if (!Alive()) throw OfficeError("the office is gone");
        return Thread->Run([self = shared_from_this(),
                            call = std::move(call)]() mutable { return self->Guarded(call); },
                           std::chrono::milliseconds(limitMs > 0 ? limitMs : CallLimitMs));
    }

    // Whether the office answers a call: a bridge whose office was just killed
    // may not have noticed yet.
    bool Answers();
    // Ends the office: closes its documents without a question, then
    // terminate, bounded by the call limit.
    void Terminate();
    // Ends the office when none of its documents has a shown window.
    void TerminateWhenUnseen();
    // Cuts the bridge, so that a call in flight fails at once; from any thread.
    void CutOff();

private:
    struct Guard {
        Guard(OfficeConnection& c, int limitMs) : Connection(c) {
            Connection.Dog.Arm(std::chrono::milliseconds(limitMs));
        }
        ~Guard() { Connection.Dog.Disarm(); }
        OfficeConnection& Connection;
    };
    // On the office thread: the call under the watchdog.
    template <class F> auto Guarded(F& call) -> decltype(call()) {
        if (!Alive()) throw OfficeError("the office is gone");
        Guard guard(*this, HungLimitMs);
        try {
            return call();
        } catch (const css::uno::Exception& error) {
            throw Failure(error);
        }
    }
    OfficeError Failure(const css::uno::Exception& error);
    void CutOffAsHung();

    QString PipeName;
    int CallLimitMs;
    int HungLimitMs;
    std::shared_ptr<OfficeThread> Thread;
    std::shared_ptr<std::atomic<bool>> Dead = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> TimedOut{false};
    std::mutex BridgeMutex;
    Reference<css::bridge::XBridge> Bridge;
    Reference<css::uno::XComponentContext> Remote;
    Reference<css::frame::XDesktop2> DesktopObject;
    QString ProfileFolder;
    Watchdog Dog;
};

} // namespace kurvix

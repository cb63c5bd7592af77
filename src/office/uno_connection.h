#pragma once

// One connection to a running office over a URP bridge, with the watchdog that
// cuts off a call the office does not answer in time. Private to the UNO code.

#include "libreoffice.h"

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

class OfficeConnection {
public:
    // Connects to the office that listens on the pipe, retrying until the
    // limit while it starts. Throws OfficeError when it does not answer.
    OfficeConnection(const Reference<css::uno::XComponentContext>& local, const QString& pipe,
                     const LibreOfficeOptions& options, int connectLimitMs);
    ~OfficeConnection();
    OfficeConnection(const OfficeConnection&) = delete;
    OfficeConnection& operator=(const OfficeConnection&) = delete;

    // False once the bridge is gone: the office ended, was killed or hung.
    bool Alive() const { return !Dead->load(); }
    // True when the watchdog cut off a call: the office is taken as hung.
    bool Hung() const { return TimedOut.load(); }
    const QString& Pipe() const { return PipeName; }

    const Reference<css::uno::XComponentContext>& Context() const { return Remote; }
    const Reference<css::frame::XDesktop2>& Desktop() const { return DesktopObject; }

    // Runs one or more office calls under the watchdog (limitMs, or the call
    // limit when 0). Any UNO exception, and any call on a dead connection,
    // becomes OfficeError.
    template <class F> auto Call(F&& call, int limitMs = 0) -> decltype(call()) {
        if (!Alive()) throw OfficeError("the office is gone");
        Guard guard(*this, limitMs > 0 ? limitMs : CallLimitMs);
        try {
            return call();
        } catch (const css::uno::Exception& error) {
            throw Failure(error);
        }
    }

    // Ends the office: terminate, bounded by the call limit.
    void Terminate();

private:
    struct Guard {
        Guard(OfficeConnection& c, int limitMs) : Connection(c) {
            Connection.Dog.Arm(std::chrono::milliseconds(limitMs));
        }
        ~Guard() { Connection.Dog.Disarm(); }
        OfficeConnection& Connection;
    };
    OfficeError Failure(const css::uno::Exception& error);
    void CutOff();

    QString PipeName;
    int CallLimitMs;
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

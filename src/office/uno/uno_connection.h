#pragma once

// One connection to a running office over a URP bridge. Its calls run on the
// office thread; a call the office does not answer within its limit fails,
// and the bridge is kept for the later calls. Only an office that answers
// nothing for much longer is cut off by the watchdog; the next call then
// connects to the same office again, and the documents kept with the
// connection are found again by their RuntimeUID. Only an office process that
// has exited is gone for good. Private to the UNO code.

#include "libreoffice_suite.h"
#include "office_thread.h"

#include <QString>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <com/sun/star/bridge/XBridge.hpp>
#include <com/sun/star/frame/XDesktop2.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/uno/XComponentContext.hpp>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <rtl/ustring.hxx>
#include <thread>
#include <vector>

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

// The documents of an office by their RuntimeUID, which stays the same for
// the life of the office process, over every connection to it.
using DocumentsByUid = std::map<rtl::OUString, Reference<css::frame::XModel>>;

// The RuntimeUID of a document; throws a UNO exception when it is closed.
rtl::OUString RuntimeUid(const Reference<css::frame::XModel>& model);

// What an office object works on, kept with the connection: once the
// connection is made anew, the references of the old one are dead, and each
// kept document takes its new ones from the office's documents.
class KeptDocument {
public:
    virtual ~KeptDocument() = default;
    // On the office thread, before a reconnect: drops every reference of the
    // old connection. Kept, they would stand for the same objects on the new
    // one, dead.
    virtual void LetGo() = 0;
    // On the office thread, after a reconnect. A document missing from the
    // map was closed meanwhile: its calls go on failing.
    virtual void FindAgain(const DocumentsByUid& documents) = 0;
};

class OfficeConnection : public std::enable_shared_from_this<OfficeConnection> {
public:
    // Connects to the office that listens on the pipe, retrying until the
    // limit while it starts; runs on the office thread. Throws OfficeError
    // when the office does not answer, or as soon as cancel is set.
    OfficeConnection(const Reference<css::uno::XComponentContext>& local, const QString& pipe,
                     const LibreOfficeOptions& options, int connectLimitMs,
                     std::shared_ptr<OfficeThread> thread,
                     std::shared_ptr<const std::atomic<bool>> cancel,
                     std::shared_ptr<const std::atomic<int>> limitCap);
    ~OfficeConnection();
    OfficeConnection(const OfficeConnection&) = delete;
    OfficeConnection& operator=(const OfficeConnection&) = delete;

    // False while the bridge is gone: the office ended or was killed, or the
    // watchdog cut it off. The next call connects again when the office
    // process still runs.
    bool Alive() const { return !DeadFlag()->load(); }
    // False once the office process has exited: every call fails at once.
    bool OfficeRuns() const;
    const QString& Pipe() const { return PipeName; }

    const Reference<css::uno::XComponentContext>& Context() const { return Remote; }
    const Reference<css::frame::XDesktop2>& Desktop() const { return DesktopObject; }

    // Runs one or more office calls on the office thread, waiting limitMs
    // for them (the call limit when 0); on the office thread itself they run
    // at once. A cut bridge is first made anew (Revive). Any UNO exception,
    // and any call on an office that is gone, becomes OfficeError. A call that
    // runs past its limit fails but goes on in the background, so it captures
    // by value everything it uses.
    template <class F> auto Call(F call, int limitMs = 0) -> decltype(call()) {
        if (Gone.load()) throw OfficeError("the office is gone");
        return Thread->Run(
            [self = shared_from_this(), call = std::move(call)]() mutable {
                self->Revive();
                return self->Guarded(call, self->HungLimitMs);
            },
            std::chrono::milliseconds(Limit(limitMs)));
    }
    // The time a call waits: its own limit, or the call limit, and no more
    // than the cap once the program is ending.
    int Limit(int limitMs) const {
        const int limit = limitMs > 0 ? limitMs : CallLimitMs;
        const int cap = LimitCap->load();
        return cap > 0 ? std::min(limit, cap) : limit;
    }

    // On the office thread: after the bridge was cut, connects to the same
    // office again and finds the kept documents again. Throws OfficeError at
    // once when the office process has exited or is stopped, and when the
    // office does not answer within the reconnect limit.
    void Revive();
    // On the office thread: the document is found again after each reconnect,
    // as long as something else holds it.
    void Keep(const std::shared_ptr<KeptDocument>& document);

    // On the office thread: whether the office answers a call within the
    // reconnect limit, connecting again first when the bridge was cut. A bridge
    // whose office was just killed may not have noticed yet. One that does
    // not answer has its bridge cut, to be made anew by a later call.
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
    template <class F> auto Guarded(F& call, int limitMs) -> decltype(call()) {
        if (!Alive()) throw OfficeError("the office is gone");
        Guard guard(*this, limitMs);
        try {
            return call();
        } catch (const css::uno::Exception& error) {
            throw Failure(error);
        }
    }
    OfficeError Failure(const css::uno::Exception& error);
    void CutOffAsHung();
    // Makes the bridge to the office's pipe, retrying until the limit.
    void Open(int limitMs);
    void DropBridge();
    std::shared_ptr<std::atomic<bool>> DeadFlag() const {
        std::lock_guard lock(BridgeMutex);
        return Dead;
    }

    QString PipeName;
    int CallLimitMs;
    int HungLimitMs;
    int ReconnectLimitMs;
    std::shared_ptr<OfficeThread> Thread;
    Reference<css::uno::XComponentContext> Local;
    std::shared_ptr<const std::atomic<bool>> Cancel;
    std::shared_ptr<const std::atomic<int>> LimitCap;
    // Set for each bridge, so that a late notice of an old one marks nothing.
    std::shared_ptr<std::atomic<bool>> Dead = std::make_shared<std::atomic<bool>>(false);
    std::atomic<bool> TimedOut{false};
    std::atomic<bool> Gone{false};
    mutable std::mutex BridgeMutex;
    Reference<css::bridge::XBridge> Bridge;
    // Touched on the office thread only.
    Reference<css::uno::XComponentContext> Remote;
    Reference<css::frame::XDesktop2> DesktopObject;
    std::vector<std::weak_ptr<KeptDocument>> Kept;
    QString ProfileFolder;
    // The office's processes, found once connected.
    std::vector<long long> ProcessIds;
    Watchdog Dog;
};

} // namespace kurvix

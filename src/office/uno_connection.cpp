#include "uno_connection.h"

#include "office_profile.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XFrame.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <com/sun/star/util/CloseVetoException.hpp>
#include <com/sun/star/util/XCloseable.hpp>
#include <cppuhelper/implbase1.hxx>
#include <vector>

namespace kurvix {
namespace {

// Marks the connection dead as soon as the bridge goes (the office ended or
// was killed, or the watchdog disposed it).
class BridgeListener : public cppu::WeakImplHelper1<css::lang::XEventListener> {
public:
    explicit BridgeListener(std::shared_ptr<std::atomic<bool>> dead) : Dead(std::move(dead)) {}
    void SAL_CALL disposing(const css::lang::EventObject&) override { Dead->store(true); }

private:
    // Shared ownership, because the bridge may call disposing after the connection has moved on to
    // another bridge or is destroyed.
    std::shared_ptr<std::atomic<bool>> Dead;
};

} // namespace

// Run starts while the object is still being constructed. Members are initialised in the order of
// their declaration, so the mutex, flags and callback must be declared ahead of Thread.
Watchdog::Watchdog(std::function<void()> onExpiry)
    : OnExpiry(std::move(onExpiry)), Thread([this] { Run(); }) {}

// The join waits for an OnExpiry that is under way, so the watchdog must not be destroyed from its
// own callback.
Watchdog::~Watchdog() {
    {
        std::lock_guard lock(Mutex);
        Stopping = true;
    }
    Changed.notify_all();
    Thread.join();
}

// There is one deadline at a time: arming again replaces it. The notify makes Run drop its current
// wait and take up the new deadline.
void Watchdog::Arm(std::chrono::milliseconds limit) {
    {
        std::lock_guard lock(Mutex);
        Armed = true;
        Deadline = std::chrono::steady_clock::now() + limit;
    }
    Changed.notify_all();
}

// No notify is needed: Run wakes at the old deadline, finds Armed false and goes back to waiting.
// A callback that has already begun is not held back.
void Watchdog::Disarm() {
    std::lock_guard lock(Mutex);
    Armed = false;
}

void Watchdog::Run() {
    std::unique_lock lock(Mutex);
    while (!Stopping) {
        if (!Armed) {
            Changed.wait(lock);
            continue;
        }
        // The clock is read again because Arm may move the deadline just as the wait times out.
        // Armed for 1000 ms and again at 1000 ms, the deadline is now 2000, so the loop waits on
        // instead of firing.
        if (Changed.wait_until(lock, Deadline) == std::cv_status::timeout && Armed &&
            std::chrono::steady_clock::now() >= Deadline) {
            // Cleared before the callback, so one Arm fires at most once. The callback runs
            // unlocked, so Arm and Disarm do not block while it disposes a bridge.
            Armed = false;
            lock.unlock();
            OnExpiry();
            lock.lock();
        }
    }
}

OfficeConnection::OfficeConnection(const Reference<css::uno::XComponentContext>& local,
                                   const QString& pipe, const LibreOfficeOptions& options,
                                   int connectLimitMs, std::shared_ptr<OfficeThread> thread,
                                   const std::atomic<bool>& cancel)
    : PipeName(pipe), CallLimitMs(options.CallLimitMs), HungLimitMs(options.HungLimitMs),
      Thread(std::move(thread)), ProfileFolder(options.ProfileFolder),
      Dog([this] { CutOffAsHung(); }) {
    const rtl::OUString description = ToOUString("pipe,name=" + pipe);
    QElapsedTimer clock;
    clock.start();
    // The watchdog covers the handshake too: an office that accepts the pipe
    // but never answers is cut off like a hung call.
    Guard guard(*this, connectLimitMs);
    try {
        const auto connector = css::connection::Connector::create(local);
        Reference<css::connection::XConnection> connection;
        while (!connection.is()) {
            try {
                connection = connector->connect(description);
            } catch (const css::connection::NoConnectException&) {
                if (clock.elapsed() > connectLimitMs || TimedOut || cancel) throw;
                QThread::msleep(25);
            }
        }
        const auto bridge = css::bridge::BridgeFactory::create(local)->createBridge(
            rtl::OUString(), "urp", connection, nullptr);
        {
            std::lock_guard lock(BridgeMutex);
            Bridge = bridge;
        }
        Reference<css::lang::XComponent>(bridge, css::uno::UNO_QUERY_THROW)
            ->addEventListener(new BridgeListener(Dead));
        Remote.set(bridge->getInstance("StarOffice.ComponentContext"), css::uno::UNO_QUERY_THROW);
        DesktopObject = css::frame::Desktop::create(Remote);
    } catch (const css::uno::Exception& error) {
        throw Failure(error);
    }
}

OfficeConnection::~OfficeConnection() {
    // Dropping the remote references before the bridge goes keeps their
    // releases from being sent over a disposed bridge.
    DesktopObject.clear();
    Remote.clear();
    Reference<css::lang::XComponent> bridge;
    {
        std::lock_guard lock(BridgeMutex);
        bridge.set(Bridge, css::uno::UNO_QUERY);
        Bridge.clear();
    }
    try {
        if (bridge.is()) bridge->dispose();
    } catch (const css::uno::Exception&) {
    }
}

void OfficeConnection::CutOffAsHung() {
    // Set before the bridge goes: the call that breaks off because of it reads this flag in
    // Failure.
    TimedOut = true;
    CutOff();
}

void OfficeConnection::CutOff() {
    Dead->store(true);
    Reference<css::lang::XComponent> bridge;
    {
        std::lock_guard lock(BridgeMutex);
        bridge.set(Bridge, css::uno::UNO_QUERY);
    }
    try {
        if (bridge.is()) bridge->dispose();
    } catch (const css::uno::Exception&) {
    }
}

// After an expiry the exception only tells of the cut bridge, so the message names the silence
// that caused it.
OfficeError OfficeConnection::Failure(const css::uno::Exception& error) {
    if (TimedOut) return OfficeError("the office has not answered for a long time");
    return OfficeError(ToQString(error.Message));
}

namespace {

// Collected in full first, so that closing documents does not disturb an enumeration still being
// walked.
std::vector<Reference<css::uno::XInterface>>
Components(const Reference<css::frame::XDesktop2>& desktop) {
    std::vector<Reference<css::uno::XInterface>> found;
    const auto components = desktop->getComponents()->createEnumeration();
    while (components->hasMoreElements())
        found.emplace_back(components->nextElement(), css::uno::UNO_QUERY);
    return found;
}

// Whether the user can see the component: a document whose window is shown,
// or anything that is not a document.
bool Seen(const Reference<css::uno::XInterface>& component) {
    const Reference<css::frame::XModel> model(component, css::uno::UNO_QUERY);
    if (!model.is()) return true;
    // A missing controller, frame or window passes null down to the last line, so a document
    // without a view counts as unseen.
    const auto controller = model->getCurrentController();
    const auto frame = controller.is() ? controller->getFrame() : nullptr;
    const Reference<css::awt::XWindow2> window(frame.is() ? frame->getContainerWindow() : nullptr,
                                               css::uno::UNO_QUERY);
    return window.is() && window->isVisible();
}

// Closes the documents without a question (a shown office would ask about
// each modified one before it quits), then ends the office.
void CloseAllAndTerminate(const Reference<css::frame::XDesktop2>& desktop) {
    for (const auto& component : Components(desktop)) {
        const Reference<css::util::XCloseable> document(component, css::uno::UNO_QUERY);
        try {
            // True hands ownership to whoever vetoes, who must then close the document later. A
            // veto does not keep the remaining documents from being closed.
            if (document.is()) document->close(true);
        } catch (const css::util::CloseVetoException&) {
        }
    }
    desktop->terminate();
}

} // namespace

bool OfficeConnection::Answers() {
    try {
        Call([desktop = DesktopObject] { desktop->getComponents(); });
        return true;
    } catch (const OfficeError&) {
        return false;
    }
}

void OfficeConnection::Terminate() {
    if (!Alive()) return;
    try {
        Call([desktop = DesktopObject] { CloseAllAndTerminate(desktop); });
    } catch (const OfficeError&) {
    }
}

void OfficeConnection::TerminateWhenUnseen() {
    if (!Alive()) return;
    try {
        Call([desktop = DesktopObject] {
            const auto components = Components(desktop);
            if (std::none_of(components.begin(), components.end(), Seen))
                CloseAllAndTerminate(desktop);
        });
    } catch (const OfficeError&) {
    }
}

} // namespace kurvix

#include "uno_connection.h"

#include "office_profile.h"

#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <com/sun/star/awt/XWindow2.hpp>
#include <com/sun/star/beans/XPropertySet.hpp>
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
    std::shared_ptr<std::atomic<bool>> Dead;
};

} // namespace

Watchdog::Watchdog(std::function<void()> onExpiry)
    : OnExpiry(std::move(onExpiry)), Thread([this] { Run(); }) {}

Watchdog::~Watchdog() {
    {
        std::lock_guard lock(Mutex);
        Stopping = true;
    }
    Changed.notify_all();
    Thread.join();
}

void Watchdog::Arm(std::chrono::milliseconds limit) {
    {
        std::lock_guard lock(Mutex);
        Armed = true;
        Deadline = std::chrono::steady_clock::now() + limit;
    }
    Changed.notify_all();
}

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
        if (Changed.wait_until(lock, Deadline) == std::cv_status::timeout && Armed &&
            std::chrono::steady_clock::now() >= Deadline) {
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
                                   std::shared_ptr<const std::atomic<bool>> cancel,
                                   std::shared_ptr<const std::atomic<int>> limitCap)
    : PipeName(pipe), CallLimitMs(options.CallLimitMs), HungLimitMs(options.HungLimitMs),
      ReconnectLimitMs(options.ReconnectLimitMs), Thread(std::move(thread)), Local(local),
      Cancel(std::move(cancel)), LimitCap(std::move(limitCap)),
      ProfileFolder(options.ProfileFolder), Dog([this] { CutOffAsHung(); }) {
    Open(connectLimitMs);
    ProcessIds = ProcessesOnProfile(ProfileFolder);
}

void OfficeConnection::Open(int limitMs) {
    const rtl::OUString description = ToOUString("pipe,name=" + PipeName);
    QElapsedTimer clock;
    clock.start();
    // The watchdog covers the handshake too: an office that accepts the pipe
    // but never answers is cut off like a hung call.
    Guard guard(*this, limitMs);
    try {
        const auto connector = css::connection::Connector::create(Local);
        Reference<css::connection::XConnection> connection;
        while (!connection.is()) {
            try {
                connection = connector->connect(description);
            } catch (const css::connection::NoConnectException&) {
                if (clock.elapsed() > limitMs || TimedOut || *Cancel) throw;
                QThread::msleep(25);
            }
        }
        const auto bridge = css::bridge::BridgeFactory::create(Local)->createBridge(
            rtl::OUString(), "urp", connection, nullptr);
        const auto dead = std::make_shared<std::atomic<bool>>(false);
        {
            std::lock_guard lock(BridgeMutex);
            Bridge = bridge;
            Dead = dead;
        }
        Reference<css::lang::XComponent>(bridge, css::uno::UNO_QUERY_THROW)
            ->addEventListener(new BridgeListener(dead));
        Remote.set(bridge->getInstance("StarOffice.ComponentContext"), css::uno::UNO_QUERY_THROW);
        DesktopObject = css::frame::Desktop::create(Remote);
    } catch (const css::uno::Exception& error) {
        throw Failure(error);
    }
}

OfficeConnection::~OfficeConnection() {
    DropBridge();
}

// Dropping the remote references before the bridge goes keeps their releases
// from being sent over a disposed bridge.
void OfficeConnection::DropBridge() {
    DesktopObject.clear();
    Remote.clear();
    Reference<css::lang::XComponent> bridge;
    {
        std::lock_guard lock(BridgeMutex);
        bridge.set(Bridge, css::uno::UNO_QUERY);
        Bridge.clear();
        Dead->store(true);
    }
    try {
        if (bridge.is()) bridge->dispose();
    } catch (const css::uno::Exception&) {
    }
}

void OfficeConnection::CutOffAsHung() {
    TimedOut = true;
    CutOff();
}

void OfficeConnection::CutOff() {
    Reference<css::lang::XComponent> bridge;
    {
        std::lock_guard lock(BridgeMutex);
        Dead->store(true);
        bridge.set(Bridge, css::uno::UNO_QUERY);
    }
    try {
        if (bridge.is()) bridge->dispose();
    } catch (const css::uno::Exception&) {
    }
}

bool OfficeConnection::OfficeRuns() const {
    if (Gone) return false;
    return std::any_of(ProcessIds.begin(), ProcessIds.end(), [&](long long id) {
        return StateOfProcess(id, ProfileFolder) != ProcessState::Gone;
    });
}

void OfficeConnection::Keep(const std::shared_ptr<KeptDocument>& document) {
    std::erase_if(Kept, [](const std::weak_ptr<KeptDocument>& kept) { return kept.expired(); });
    Kept.push_back(document);
}

void OfficeConnection::Revive() {
    if (Alive()) return;
    if (Gone) throw OfficeError("the office is gone");
    bool stopped = false, runs = false;
    for (long long id : ProcessIds) {
        const ProcessState state = StateOfProcess(id, ProfileFolder);
        runs = runs || state == ProcessState::Running;
        stopped = stopped || state == ProcessState::Stopped;
    }
    if (!runs && !stopped) {
        Gone = true;
        throw OfficeError("the office is gone");
    }
    if (stopped) throw OfficeError("the office is stopped");
    for (const auto& kept : Kept)
        if (const auto document = kept.lock()) document->LetGo();
    DropBridge();
    TimedOut = false;
    Open(std::min(CallLimitMs, ReconnectLimitMs));
    DocumentsByUid documents;
    try {
        Guard guard(*this, ReconnectLimitMs);
        const auto components = DesktopObject->getComponents()->createEnumeration();
        while (components->hasMoreElements()) {
            const Reference<css::frame::XModel> model(components->nextElement(),
                                                      css::uno::UNO_QUERY);
            if (!model.is()) continue;
            try {
                documents.emplace(RuntimeUid(model), model);
            } catch (const css::uno::Exception&) {
                // closed meanwhile, or no document of the office's own
            }
        }
    } catch (const css::uno::Exception& error) {
        // Cut again, so that the next call looks for the documents again.
        const OfficeError failure = Failure(error);
        CutOff();
        throw failure;
    }
    for (const auto& kept : Kept)
        if (const auto document = kept.lock()) try {
                document->FindAgain(documents);
            } catch (const css::uno::Exception&) {
                // closed meanwhile: its calls go on failing
            }
}

rtl::OUString RuntimeUid(const Reference<css::frame::XModel>& model) {
    rtl::OUString uid;
    Reference<css::beans::XPropertySet>(model, css::uno::UNO_QUERY_THROW)
        ->getPropertyValue("RuntimeUID") >>= uid;
    return uid;
}

OfficeError OfficeConnection::Failure(const css::uno::Exception& error) {
    if (TimedOut) return OfficeError("the office has not answered for a long time");
    return OfficeError(ToQString(error.Message));
}

namespace {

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
            if (document.is()) document->close(true);
        } catch (const css::util::CloseVetoException&) {
        }
    }
    desktop->terminate();
}

} // namespace

bool OfficeConnection::Answers() {
    try {
        Revive();
        auto probe = [&] { DesktopObject->getComponents(); };
        Guarded(probe, ReconnectLimitMs);
        return true;
    } catch (const OfficeError&) {
        return false;
    }
}

void OfficeConnection::Terminate() {
    if (!Alive()) return;
    try {
        Call([self = shared_from_this()] { CloseAllAndTerminate(self->DesktopObject); });
    } catch (const OfficeError&) {
    }
}

void OfficeConnection::TerminateWhenUnseen() {
    if (!Alive()) return;
    try {
        Call([self = shared_from_this()] {
            const auto& desktop = self->DesktopObject;
            const auto components = Components(desktop);
            if (std::none_of(components.begin(), components.end(), Seen))
                CloseAllAndTerminate(desktop);
        });
    } catch (const OfficeError&) {
    }
}

} // namespace kurvix

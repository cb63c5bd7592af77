#include "uno_connection.h"

#include "office_profile.h"

#include <QElapsedTimer>
#include <QThread>
#include <com/sun/star/bridge/BridgeFactory.hpp>
#include <com/sun/star/connection/Connector.hpp>
#include <com/sun/star/connection/NoConnectException.hpp>
#include <com/sun/star/frame/Desktop.hpp>
#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/lang/XEventListener.hpp>
#include <cppuhelper/implbase1.hxx>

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
                                   int connectLimitMs)
    : PipeName(pipe), CallLimitMs(options.CallLimitMs), ProfileFolder(options.ProfileFolder),
      Dog([this] { CutOff(); }) {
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
                if (clock.elapsed() > connectLimitMs || TimedOut) throw;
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

void OfficeConnection::CutOff() {
    TimedOut = true;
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

OfficeError OfficeConnection::Failure(const css::uno::Exception& error) {
    if (TimedOut) return OfficeError("the office did not answer in time");
    return OfficeError(ToQString(error.Message));
}

void OfficeConnection::Terminate() {
    if (!Alive()) return;
    try {
        Call([&] { DesktopObject->terminate(); });
    } catch (const OfficeError&) {
    }
}

} // namespace kurvix

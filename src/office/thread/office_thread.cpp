#include "office_thread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <condition_variable>
#include <exception>
#include <mutex>

namespace kurvix {

struct OfficeThread::Core {
    struct Job {
        std::function<void()> Work;
        bool Finished = false;
        std::exception_ptr Error;
    };

    std::mutex Mutex;
    std::condition_variable Changed;
    std::shared_ptr<Job> Current; // the last job handed over, until the next one
    bool Pending = false;         // Current waits for the thread
    bool Stopping = false;
    // Lives on the event loop's thread; the worker posts to it to end a wait.
    QObject* Waker = nullptr;
    QEventLoop* WaitingLoop = nullptr; // touched on the waker's thread only

    void Serve(const std::shared_ptr<Core>& self) {
        std::unique_lock lock(Mutex);
        for (;;) {
            Changed.wait(lock, [&] { return Stopping || Pending; });
            if (Pending) {
                Pending = false;
                const auto job = Current;
                lock.unlock();
                try {
                    job->Work();
                } catch (...) {
                    job->Error = std::current_exception();
                }
                job->Work = nullptr; // what it captured goes now, on this thread
                lock.lock();
                job->Finished = true;
                Changed.notify_all();
                if (Waker)
                    QMetaObject::invokeMethod(
                        Waker, [self] { self->Wake(); }, Qt::QueuedConnection);
            }
            if (Stopping) return;
        }
    }

    // On the waker's thread: ends the wait in progress, if any.
    void Wake() {
        if (WaitingLoop) WaitingLoop->quit();
    }

    void Wait(const std::shared_ptr<Job>& job, std::chrono::milliseconds limit, bool serving) {
        if (!serving) {
            std::unique_lock lock(Mutex);
            Changed.wait_for(lock, limit, [&] { return job->Finished; });
            return;
        }
        const QDeadlineTimer deadline(limit);
        QEventLoop loop;
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        QEventLoop* const outer = WaitingLoop;
        WaitingLoop = &loop;
        for (;;) {
            {
                std::lock_guard lock(Mutex);
                if (job->Finished || deadline.hasExpired()) break;
            }
            timer.start(int(std::max<qint64>(1, deadline.remainingTime())));
            // A wake-up left by an earlier call only brings the loop round once more.
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        WaitingLoop = outer;
        // A call made while an outer one waited (from a timer it served) may
        // have taken that call's wake-up: the outer wait looks again.
        if (outer) outer->quit();
    }
};

OfficeThread::OfficeThread() : Shared(std::make_shared<Core>()) {
    Worker = std::thread([shared = Shared] { shared->Serve(shared); });
    WorkerId = Worker.get_id();
}

OfficeThread::~OfficeThread() {
    Stop();
    QObject* waker = nullptr;
    {
        std::lock_guard lock(Shared->Mutex);
        std::swap(waker, Shared->Waker);
    }
    if (waker) waker->deleteLater();
}

void OfficeThread::Stop() {
    {
        std::lock_guard lock(Shared->Mutex);
        Shared->Stopping = true;
    }
    Shared->Changed.notify_all();
    if (!Worker.joinable()) return;
    if (OnThread())
        Worker.detach(); // let go inside a call: the thread ends after it
    else
        Worker.join();
}

bool OfficeThread::Busy() const {
    std::lock_guard lock(Shared->Mutex);
    return Shared->Current && !Shared->Current->Finished;
}

void OfficeThread::Execute(std::function<void()> work, std::chrono::milliseconds limit) {
    const auto* app = QCoreApplication::instance();
    const bool serving = app && QThread::currentThread() == app->thread();
    auto job = std::make_shared<Core::Job>();
    job->Work = std::move(work);
    {
        std::lock_guard lock(Shared->Mutex);
        if (Shared->Stopping) throw OfficeError("the office thread has ended");
        if (Shared->Current && !Shared->Current->Finished)
            throw OfficeError("the office is still busy with an earlier call");
        if (serving && !Shared->Waker) Shared->Waker = new QObject;
        Shared->Current = job;
        Shared->Pending = true;
    }
    Shared->Changed.notify_all();
    Shared->Wait(job, limit, serving);
    std::lock_guard lock(Shared->Mutex);
    if (!job->Finished) throw OfficeError("the office did not answer in time");
    if (job->Error) std::rethrow_exception(job->Error);
}

} // namespace kurvix

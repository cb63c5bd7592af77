/*
 * Worker threads claim indexes from an atomic counter and flag each finished piece, while the
 * calling thread waits on the flags in index order and reports.
 */
#include "render_batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace kurvix {

int DefaultJobs() {
    cpu_set_t cores;
    if (sched_getaffinity(0, sizeof cores, &cores) == 0) return std::max(1, CPU_COUNT(&cores));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

void RunInOrder(int count, int jobs, const std::function<void(int)>& work,
                const std::function<void(int)>& report) {
    // Three pieces with jobs 8 give 3 threads; count 0 gives 1 job, and the plain loop then does
    // nothing.
    jobs = std::clamp(jobs, 1, std::max(count, 1));
    if (jobs == 1) {
        for (int i = 0; i < count; ++i) {
            work(i);
            report(i);
        }
        return;
    }
    std::atomic<int> next{0};
    std::mutex lock;
    std::condition_variable finished;
    std::vector<char> done(std::size_t(count), 0);
    std::vector<std::thread> workers;
    workers.reserve(std::size_t(jobs));
    for (int j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            for (int i = next++; i < count; i = next++) {
                work(i);
                {
                    // Setting the flag under the lock keeps the waiter from missing the wake-up
                    // between its test and its sleep, and makes the piece's results visible to
                    // report.
                    const std::lock_guard<std::mutex> guard(lock);
                    done[std::size_t(i)] = 1;
                }
                finished.notify_one();
            }
        });
    for (int i = 0; i < count; ++i) {
        {
            std::unique_lock<std::mutex> guard(lock);
            finished.wait(guard, [&] { return done[std::size_t(i)] != 0; });
        }
        // Called with the lock released, so a slow report does not hold up the workers.
        report(i);
    }
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace kurvix

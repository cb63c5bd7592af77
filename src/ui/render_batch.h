#pragma once

#include <functional>

namespace kurvix {

// The number of pieces of work a batch runs at once by default: the cores this
// process may run on.
int DefaultJobs();

// Runs work(0) .. work(count - 1) on up to `jobs` threads, each thread taking
// the next piece not yet begun, and calls report(i) on the calling thread in
// the order of i, as soon as piece i and all before it are done. With one job
// (or one piece) everything runs on the calling thread: work(0), report(0),
// work(1), report(1) ... Pieces must not share what they change.
void RunInOrder(int count, int jobs, const std::function<void(int)>& work,
                const std::function<void(int)>& report);

} // namespace kurvix

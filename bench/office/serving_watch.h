#pragma once

// How long a thread went without serving its events, for the benchmarks of
// the office calls that must not block the window.

#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>

namespace kurvix::bench {

// The longest time this thread went without serving its events (a timer of
// `tickMs` that runs only while events are served), from construction on.
class ServingWatch {
public:
    explicit ServingWatch(int tickMs = 10) {
        Clock.start();
        QObject::connect(&Ticker, &QTimer::timeout,
                         [this] { Longest = std::max(Longest, Clock.restart()); });
        Ticker.start(tickMs);
    }
    qint64 LongestGapMs() const { return std::max(Longest, Clock.elapsed()); }

private:
    QTimer Ticker;
    QElapsedTimer Clock;
    qint64 Longest = 0;
};

} // namespace kurvix::bench

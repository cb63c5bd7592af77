#pragma once

#include <QApplication>
#include <QTimer>
#include <functional>

namespace kurvix {

// Plays the user's part in a window that a modal call is about to show: once a
// visible top-level window of type T is up, `act` runs on it, once. Make it
// before the call that shows the window; the check runs every 10 ms.
template <typename T> class WhenShown {
public:
    explicit WhenShown(std::function<void(T&)> act) : Act(std::move(act)) {
        QObject::connect(&Timer, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* window = dynamic_cast<T*>(w); window && window->isVisible()) {
                    Timer.stop();
                    Act(*window);
                    return;
                }
        });
        Timer.start(10);
    }

private:
    std::function<void(T&)> Act;
    QTimer Timer;
};

} // namespace kurvix

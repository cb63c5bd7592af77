#include "fixed_window.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace kurvix {
namespace {

// Watches the window and, once it has one, its window-system window: the frame
// Qt draws on Wayland maximises the latter without telling the widget.
class Unmaximiser : public QObject {
public:
    explicit Unmaximiser(QWidget* window) : QObject(window), Window(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) UndoLater();
        if (event->type() == QEvent::Show && !Watched && Window->windowHandle()) {
            Watched = true;
            connect(Window->windowHandle(), &QWindow::windowStateChanged, this,
                    [this] { UndoLater(); });
        }
        return false;
    }

private:
    // Undone once the change has been handled, not inside it.
    void UndoLater() {
        QMetaObject::invokeMethod(
            this,
            [this] {
                const Qt::WindowStates state = Window->windowState();
                if (state & Qt::WindowMaximized)
                    Window->setWindowState(state & ~Qt::WindowMaximized);
                if (QWindow* handle = Window->windowHandle();
                    handle && handle->windowStates() & Qt::WindowMaximized)
                    handle->setWindowStates(handle->windowStates() & ~Qt::WindowMaximized);
            },
            Qt::QueuedConnection);
    }

    QWidget* Window;
    bool Watched = false;
};

} // namespace

void KeepUnmaximised(QWidget* window) {
    new Unmaximiser(window);
}

} // namespace kurvix

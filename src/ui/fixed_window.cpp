#include "fixed_window.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QWidget>
#include <QWindow>

namespace kurvix {
namespace {

// Qt 6.4's own frame on Wayland: its margins, and the place of its maximise
// button (18 pixels square, 49 from the frame's right edge, 6 from its top).
const QMargins QtFrameMargins(3, 30, 3, 3);
QRect MaximiseButton(QSize frame) {
    return QRect(frame.width() - 49, 6, 18, 18);
}

bool IsQt64OnWayland() {
    return QGuiApplication::platformName().startsWith(u"wayland") &&
           QByteArrayView(qVersion()).startsWith("6.4.");
}

// Watches the window and, once it has one, its window-system window: the frame
// Qt draws on Wayland maximises the latter without telling the widget.
class Unmaximiser : public QObject {
public:
    explicit Unmaximiser(QWidget* window) : QObject(window), Window(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) UndoLater();
        QWindow* handle = Window->windowHandle();
        if (event->type() == QEvent::Show && !Watched && handle) {
            Watched = true;
            handle->installEventFilter(this);
            connect(handle, &QWindow::windowStateChanged, this, [this] { UndoLater(); });
        }
        if (event->type() == QEvent::Expose && !Masked && handle) LeaveOutMaximiseButton(*handle);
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

    // Qt 6.4's frame asks the compositor to maximise whatever the window's
    // size, and weston, told to maximise a window that cannot grow, ends the
    // program. A click on the button must reach nothing: its place is left
    // out of the surface's input region, which this Qt takes in the surface's
    // coordinates, frame included. Known once the frame is (at the first
    // expose).
    void LeaveOutMaximiseButton(QWindow& handle) {
        if (!IsQt64OnWayland() || handle.frameMargins() != QtFrameMargins) return;
        Masked = true;
        const QSize frame = handle.size().grownBy(QtFrameMargins);
        handle.setMask(QRegion(QRect(QPoint(), frame)) - MaximiseButton(frame));
    }

    QWidget* Window;
    bool Watched = false;
    bool Masked = false;
};

} // namespace

void KeepUnmaximised(QWidget* window) {
    new Unmaximiser(window);
}

} // namespace kurvix

#pragma once

class QWidget;

namespace kurvix {

// Keeps a window of fixed size out of the maximised state. Where the frame
// offers maximising anyway (Qt draws its own frame on Wayland, with a maximise
// button whatever the window's flags), the state is undone as soon as it is
// set; the size never changes, as the window's least and greatest sizes are
// one. With Qt 6.4 on Wayland a click on that button reaches nothing.
void KeepUnmaximised(QWidget* window);

} // namespace kurvix

#pragma once

#include <functional>

namespace kurvix {

// Runs a window's command, if there is one. Commands report nothing: a failure
// ends the command silently with what it had already done.
inline void RunQuietly(const std::function<void()>& command) {
    if (!command) return;
    try {
        command();
    } catch (...) {
    }
}

} // namespace kurvix

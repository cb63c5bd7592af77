#pragma once

#include <functional>

class QUrl;

namespace kurvix {

// Opens a file or an address with the system's handler (xdg-open), without
// waiting for it. `failed` runs, later, when there is no handler: xdg-open is
// not installed or cannot start, or it ends saying that nothing could open the
// file or address. The address goes to the handler unchanged, unencoded.
void OpenWithSystem(const QUrl& url, std::function<void()> failed = {});

} // namespace kurvix

#pragma once

#include <functional>

class QString;

namespace kurvix {

// Opens a file's path or an address with the system's handler (xdg-open),
// without waiting for it. The text is the handler's one argument exactly as
// given: nothing parses, encodes or decodes it on the way. `failed` runs,
// later, when there is no handler: xdg-open is not installed or cannot start,
// or it ends saying that nothing could open the file or address.
void OpenWithSystem(const QString& target, std::function<void()> failed = {});

} // namespace kurvix

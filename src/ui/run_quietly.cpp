#include "run_quietly.h"

#include "office.h"

#include <QtGlobal>

namespace kurvix {

void LogCommandFault(const std::exception_ptr& fault) {
    try {
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        qCritical("Kurvix: a command failed: %s", error.what());
    } catch (...) {
        qCritical("Kurvix: a command failed");
    }
}

void RunQuietly(const std::function<void()>& command) {
    if (!command) return;
    try {
        command();
    } catch (const OfficeError&) {
        // The office failed or is missing: the command ends here, silently.
    } catch (...) {
        if (CommandFaults::Handler) CommandFaults::Handler(std::current_exception());
    }
}

} // namespace kurvix

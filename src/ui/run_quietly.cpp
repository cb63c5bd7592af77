/*
 * Runs a command and sorts what it throws: OfficeError is dropped, anything else goes to the
 * handler, if one is set, as an exception_ptr.
 */
#include "run_quietly.h"

#include "office.h"

#include <QtGlobal>

namespace kurvix {

std::optional<std::string> FaultWhat(const std::exception_ptr& fault) {
    try {
        // Rethrowing is how the held exception's type is found; fault must not be null.
        std::rethrow_exception(fault);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return std::nullopt;
    }
}

void LogCommandFault(const std::exception_ptr& fault) {
    if (const std::optional<std::string> what = FaultWhat(fault))
        qCritical("Kurvix: a command failed: %s", what->c_str());
    else
        qCritical("Kurvix: a command failed");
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

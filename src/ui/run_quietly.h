#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace kurvix {

// What a fault says: the what() of a std::exception, nothing for any other.
std::optional<std::string> FaultWhat(const std::exception_ptr& fault);

// Logs a fault with qCritical; the program runs on.
void LogCommandFault(const std::exception_ptr& fault);

// What becomes of an exception a command lets through that is no office
// failure: a fault of the program, such as std::out_of_range.
struct CommandFaults {
    // Receives each such fault; LogCommandFault unless a test sets its own to
    // record faults or to fail.
    static inline std::function<void(const std::exception_ptr&)> Handler = LogCommandFault;
};

// Runs a window's command, if there is one. Commands report nothing: an
// office failure (OfficeError) ends the command silently with what it had
// already done. The file commands throw nothing of their own (they report
// a failure by their outcome), so anything else that reaches here is a fault
// and goes to CommandFaults::Handler.
void RunQuietly(const std::function<void()>& command);

} // namespace kurvix

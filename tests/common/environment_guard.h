#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace kurvix::testing {

// One environment variable set, or removed, for the life of the guard. The
// destructor gives the variable back its old value, or removes it again when it
// had none, so that a test stopped by a failed assertion leaks nothing into the
// tests after it. Changes to the same variable while the guard lives are undone
// with it.
class EnvironmentGuard {
public:
    EnvironmentGuard(const char* name, const QByteArray& value) : Name(name), Old(ValueOf(name)) {
        qputenv(name, value);
    }
    // Removes the variable.
    explicit EnvironmentGuard(const char* name) : Name(name), Old(ValueOf(name)) {
        qunsetenv(name);
    }
    ~EnvironmentGuard() {
        if (Old)
            qputenv(Name, *Old);
        else
            qunsetenv(Name);
    }
    EnvironmentGuard(const EnvironmentGuard&) = delete;
    EnvironmentGuard& operator=(const EnvironmentGuard&) = delete;

private:
    static std::optional<QByteArray> ValueOf(const char* name) {
        if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
        return qgetenv(name);
    }

    const char* Name;
    std::optional<QByteArray> Old;
};

} // namespace kurvix::testing

#include "environment_guard.h"

#include <gtest/gtest.h>
#include <optional>

namespace kurvix {
namespace {

// A set variable gets its value back, an unset one is unset again, and one set
// to the empty text is set again to it, not removed.
TEST(EnvironmentGuardTest, GivesBackTheOldValueOrItsAbsence) {
    const char* const name = "KURVIX_GUARD_PROBE";
    for (const std::optional<QByteArray>& before :
         {std::optional<QByteArray>(), std::optional<QByteArray>(""),
          std::optional<QByteArray>("old")}) {
        if (before)
            qputenv(name, *before);
        else
            qunsetenv(name);
        {
            const testing::EnvironmentGuard set(name, "new");
            EXPECT_EQ(qgetenv(name), "new");
            const testing::EnvironmentGuard removed(name);
            EXPECT_FALSE(qEnvironmentVariableIsSet(name));
            qputenv(name, "changed while guarded");
        }
        EXPECT_EQ(qEnvironmentVariableIsSet(name), before.has_value());
        EXPECT_EQ(qgetenv(name), before.value_or(QByteArray()));
    }
    qunsetenv(name);
}

} // namespace
} // namespace kurvix

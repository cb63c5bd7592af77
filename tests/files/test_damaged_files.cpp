// Each damaged file, committed as raw bytes under fixtures/, in both formats:
// the load fails and leaves every value of the editor and the table as it was.

#include "file_commands.h"
#include "file_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>

namespace kurvix {
namespace {

using Case = std::tuple<const char*, const char*>; // fixture name, extension

class DamagedFileTest : public ::testing::TestWithParam<Case> {};

TEST_P(DamagedFileTest, ChangesNothing) {
    const auto [name, extension] = GetParam();
    ProgramState state = testing::BusyState();
    const QStringList before = testing::Snapshot(state);
    testing::ScriptedFileDialogs dialogs;
    dialogs.Choose(testing::FixturePath(QStringLiteral("%1.%2").arg(name, extension)));
    const bool single = std::string(extension) == "cvo";
    EXPECT_EQ(single ? LoadCurve(state, dialogs) : LoadAllCurves(state, dialogs),
              CommandOutcome::Failed);
    EXPECT_EQ(testing::Snapshot(state), before);
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, DamagedFileTest,
    ::testing::Combine(::testing::Values("truncated_header", "truncated_points", "count_1001",
                                         "count_minus_1", "count_2_5", "count_not_a_number",
                                         "unterminated_quote", "empty", "binary_garbage"),
                       ::testing::Values("cvo", "cva")),
    [](const auto& info) {
        return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
    });

} // namespace
} // namespace kurvix

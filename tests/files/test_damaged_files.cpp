// Each damaged file, committed as raw bytes under fixtures/, in both formats:
// the load fails and leaves every value of the editor and the table as it was.

#include "file_commands.h"
#include "file_test_support.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace kurvix {
namespace {

struct Case {
    const char* Name;      // the fixture's name
    const char* Extension; // the format it is loaded as
};

// A failing case reads as its file in ctest's log.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.Name << '.' << c.Extension;
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const char* name :
         {"truncated_header", "truncated_points", "count_1001", "count_minus_1", "count_2_5",
          "count_not_a_number", "unterminated_quote", "empty", "binary_garbage"})
        for (const char* extension : {"cvo", "cva"})
            cases.push_back({name, extension});
    return cases;
}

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

INSTANTIATE_TEST_SUITE_P(Fixtures, DamagedFileTest, ::testing::ValuesIn(Cases()),
                         [](const auto& info) {
                             return std::string(info.param.Name) + "_" + info.param.Extension;
                         });

} // namespace
} // namespace kurvix

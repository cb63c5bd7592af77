// Where the program finds its help page: beside it in a program folder, under
// share/kurvix in a package's layout.
#include "program_files.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kurvix {
namespace {

TEST(ProgramFiles, TheSharedFilesFolderFollowsTheLayout) {
    QTemporaryDir root;
    const QString base = root.path();
    for (const char* folder : {"usr/lib/kurvix", "usr/share/kurvix", "opt/lib/kurvix",
                               "home/Kurvix", "other/kurvix", "other/share/kurvix"})
        ASSERT_TRUE(QDir().mkpath(base + "/" + folder));
    const struct {
        const char* Program;
        const char* Shared;
    } cases[] = {
        {"usr/lib/kurvix", "usr/share/kurvix"}, // a package's
        {"opt/lib/kurvix", "opt/lib/kurvix"},   // no share/kurvix beside it
        {"home/Kurvix", "home/Kurvix"},         // a program folder
        {"other/kurvix", "other/kurvix"},       // not below lib
    };
    for (const auto& c : cases) {
        const QString program = base + "/" + c.Program;
        EXPECT_EQ(SharedFilesFolder(program), base + "/" + c.Shared) << c.Program;
        EXPECT_EQ(IsPackageLayout(program), QString(c.Program) == u"usr/lib/kurvix") << c.Program;
    }
}

} // namespace
} // namespace kurvix

#pragma once

// A LibreOffice started headless for each test on a profile of its own; the
// test is skipped where the office cannot start. With KURVIX_VISIBLE set,
// under a display, the documents are shown.

#include "libreoffice.h"
#include "office_objects.h"
#include "uno_connection.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace kurvix::testing {

// Runs inspection code, turning an exception of the office into a failure.
template <class F> void Inspect(F&& check) {
    try {
        check();
    } catch (const css::uno::Exception& error) {
        FAIL() << "office exception: " << ToQString(error.Message).toStdString();
    }
}

class LibreOfficeFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!LibreOfficeBuiltIn()) GTEST_SKIP() << "built without the LibreOffice SDK";
        ASSERT_TRUE(Profile.isValid());
        LibreOfficeOptions options;
        options.ProfileFolder = Profile.path();
        options.Headless = !qEnvironmentVariableIsSet("KURVIX_VISIBLE");
        options.CallLimitMs = 3000;
        Suite = CreateLibreOfficeSuite(options);
        try {
            Suite->CreateSpreadsheet();
        } catch (const OfficeError& error) {
            GTEST_SKIP() << "LibreOffice cannot start here: " << error.what();
        }
        Office.Suite = Suite;
    }
    void TearDown() override {
        Office = {};
        if (Suite) Suite->Shutdown();
    }

    QTemporaryDir Profile;
    std::shared_ptr<LibreOfficeSuite> Suite;
    OfficeObjects Office;
};

// A fault of the office process: killed, or stopped so that it hangs.
struct FaultCase {
    const char* Name;
    int Signal;
};

inline void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.Name;
}

inline auto OfficeFaults() {
    return ::testing::Values(FaultCase{"Killed", SIGKILL}, FaultCase{"Hung", SIGSTOP});
}

inline std::string FaultName(const ::testing::TestParamInfo<FaultCase>& info) {
    return info.param.Name;
}

} // namespace kurvix::testing

#pragma once

// The window tests' programs make a fault of the program inside a window's
// command fail the test it happens in.

#include "run_quietly.h"

#include <gtest/gtest.h>

namespace kurvix::testing {

inline void FailTestsOnCommandFaults() {
    CommandFaults::Handler = [](const std::exception_ptr& fault) {
        ADD_FAILURE() << "a command failed: "
                      << FaultWhat(fault).value_or("(not a std::exception)");
    };
}

} // namespace kurvix::testing

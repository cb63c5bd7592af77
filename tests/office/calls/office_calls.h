#pragma once

// How an office call ended, told by its OfficeError: for the tests and the
// benchmarks that meet a real office.

#include "office.h"

#include <QString>

namespace kurvix::testing {

// Whether the call ends without an office failure.
template <class F> bool Completes(F&& call) {
    try {
        call();
        return true;
    } catch (const OfficeError&) {
        return false;
    }
}

// What the call's office failure says; empty when it ends without one.
template <class F> QString FailureOf(F&& call) {
    try {
        call();
        return {};
    } catch (const OfficeError& error) {
        return error.what();
    }
}

} // namespace kurvix::testing

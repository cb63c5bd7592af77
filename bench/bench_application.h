#pragma once

// The application a benchmark that draws texts or calls the office runs in: on
// the display when there is one (bench/run.sh gives the office benchmarks a
// desktop of their own), as the program runs; offscreen otherwise.

#include <QGuiApplication>
#include <memory>

namespace kurvix::bench {

inline void StartApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "kurvix_bench";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static const auto app = std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace kurvix::bench

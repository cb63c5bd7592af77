// The graph window's tests on a screen scaled 2x, as on a high-resolution laptop.
#include "command_faults_fail.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    kurvix::testing::FailTestsOnCommandFaults();
    return RUN_ALL_TESTS();
}

// Widget tests run offscreen inside one QApplication.
#include "command_faults_fail.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // QApplication picks its platform plugin during construction, so this must run first; a
    // non-empty value already in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    kurvix::testing::FailTestsOnCommandFaults();
    return RUN_ALL_TESTS();
}

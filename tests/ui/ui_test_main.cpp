// Widget tests run offscreen inside one QApplication.
#include "run_quietly.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    // A fault of the program inside a window's command fails the test it happens in.
    kurvix::CommandFaults::Handler = [](const std::exception_ptr& fault) {
        try {
            std::rethrow_exception(fault);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "a command failed: " << error.what();
        } catch (...) {
            ADD_FAILURE() << "a command failed";
        }
    };
    return RUN_ALL_TESTS();
}

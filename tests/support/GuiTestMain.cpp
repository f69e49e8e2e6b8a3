#include "platform/system/Application.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <string_view>

int main(int argc, char** argv) {
    // CTest sets the offscreen platform for each test, but not for listing the tests at build
    // time; these tests never need a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // --scale=N runs the tests as on a screen scaled by N.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.starts_with("--scale=")) {
            qputenv("QT_SCALE_FACTOR", QByteArray(argument.substr(8).data()));
        }
    }
    QApplication application(argc, argv);
    platform::Application::installFontSubstitutes();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

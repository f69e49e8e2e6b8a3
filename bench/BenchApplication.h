#pragma once

#include "platform/system/Application.h"

#include <QApplication>

// Controls need an application object; this one lives as long as the process. Fonts are asked
// for by the program's own substitutes, as the window asks for them.
inline void startApplication() {
    static int argc = 1;
    static char name[] = "kvetolik_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        new QApplication(argc, argv);
        platform::Application::installFontSubstitutes();
    }
}

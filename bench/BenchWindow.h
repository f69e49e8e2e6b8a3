#pragma once

#include "bench/ReminderFiles.h"
#include "platform/system/Application.h"
#include "platform/system/Timer.h"
#include "tests/support/TempWorkDir.h"
#include "window/Kvetolik.h"

#include <QApplication>

#include <memory>

// Controls need an application object; this one lives as long as the process.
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

// The real window over a reminder file of count lines, shown, its timer stopped so that only
// the benchmark drives it.
class BenchWindow {
public:
    explicit BenchWindow(int count) {
        startApplication();
        writeReminderFile(count);
        form_ = std::make_unique<TForm1>();
        // The handlers are called directly, past the wait for a sort of the file.
        form_->finishStart();
        form_->Timer1->setEnabled(false);
        form_->show();
        QApplication::processEvents();
        form_->BB13MouseMove();
        QApplication::processEvents();
    }
    TForm1& form() { return *form_; }

private:
    TempWorkDir dir_;
    std::unique_ptr<TForm1> form_;
};

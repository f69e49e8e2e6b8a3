#pragma once

#include "bench/BenchApplication.h"
#include "bench/ReminderFiles.h"
#include "platform/system/Timer.h"
#include "tests/support/TempWorkDir.h"
#include "window/Kvetolik.h"

#include <QApplication>

#include <memory>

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

#pragma once

#include "platform/printer/PrintDialogs.h"
#include "platform/printer/Printer.h"
#include "tests/support/StandIn.h"

#include <functional>
#include <string>

// Print dialogs that are not shown. The print dialog confirms or cancels as confirm says and
// sends a confirmed print to the printer or the file the test named; whileOpen runs while the
// dialog would be on the screen, so a test can look at the window then.
class AnsweredPrintDialogs final : public StandIn<platform::PrintDialogs> {
public:
    bool print(platform::Printer& printer) override {
        ++printAsked;
        if (whileOpen) {
            whileOpen();
        }
        if (!confirm) {
            return false;
        }
        printer.setPrinterName(printerName);
        printer.setOutputFile(outputFile);
        return true;
    }
    void setUp(platform::Printer&) override { ++setUpAsked; }

    bool confirm = true;
    // A queue of the system, or empty; a PDF file, or empty (UTF-8 paths).
    std::string printerName;
    std::string outputFile;
    std::function<void()> whileOpen;
    int printAsked = 0;
    int setUpAsked = 0;
};

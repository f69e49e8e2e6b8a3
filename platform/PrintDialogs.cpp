#include "PrintDialogs.h"

#include "Application.h"
#include "PrintBackEnd.h"
#include "Printer.h"

namespace platform {
namespace {

// The dialogs are the print module's: the first one shown loads it, and where it cannot be
// loaded, the user is told why instead.
class SystemPrintDialogs final : public PrintDialogs {
public:
    bool print(Printer& printer) override {
        return printer.engine().printDialog(Application::dialogOwner());
    }

    void setUp(Printer& printer) override {
        printer.engine().setUpDialog(Application::dialogOwner());
    }
};

} // namespace

PrintDialogs& PrintDialogs::system() {
    static SystemPrintDialogs dialogs;
    return dialogs;
}

PrintDialog::PrintDialog(Printer& printer, QObject* parent) : QObject(parent), printer_(printer) {}

bool PrintDialog::execute() {
    return PrintDialogs::current().print(printer_);
}

PrinterSetupDialog::PrinterSetupDialog(Printer& printer, QObject* parent)
    : QObject(parent), printer_(printer) {}

void PrinterSetupDialog::execute() {
    PrintDialogs::current().setUp(printer_);
}

} // namespace platform

#include "PrintDialogs.h"

#include "Application.h"
#include "PrintSupport.h"
#include "Printer.h"
#include "Text.h"

#if KVETOLIK_CAN_PRINT
#if QT_CONFIG(printdialog)
#include <QPageSetupDialog>
#include <QPrintDialog>
#endif
#endif

#include <stdexcept>

namespace platform {
namespace {

class SystemPrintDialogs final : public PrintDialogs {
public:
#if KVETOLIK_CAN_PRINT && QT_CONFIG(printdialog)
    bool print(Printer& printer) override {
        QPrintDialog dialog(printer.qPrinter(), Application::dialogOwner());
        return dialog.exec() == QDialog::Accepted;
    }

    void setUp(Printer& printer) override {
        QPageSetupDialog dialog(printer.qPrinter(), Application::dialogOwner());
        dialog.exec();
    }
#else
    bool print(Printer&) override {
        unavailable();
    }
    void setUp(Printer&) override {
        unavailable();
    }

private:
    [[noreturn]] static void unavailable() {
        throw std::runtime_error(text::fromUtf8("Tento program je zostavený bez podpory tlače."));
    }
#endif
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

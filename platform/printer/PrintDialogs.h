#pragma once

#include "platform/base/Seam.h"

#include <QObject>

namespace platform {

class Printer;

// The print dialog and the printer set-up dialog; tests stand in dialogs that answer for the
// user.
class PrintDialogs : public Seam<PrintDialogs> {
public:
    virtual ~PrintDialogs() = default;
    // The print dialog over the printer: modal; true when the user confirms the print.
    virtual bool print(Printer& printer) = 0;
    // The page and printer set-up dialog: modal; what the user chose stays on the printer.
    virtual void setUp(Printer& printer) = 0;

private:
    friend class Seam<PrintDialogs>;
    static PrintDialogs& system();
};

// The window's print dialog: asks over its printer.
class PrintDialog : public QObject {
public:
    PrintDialog(Printer& printer, QObject* parent);
    // True when the user confirms the print.
    bool execute();

private:
    Printer& printer_;
};

// The window's printer set-up dialog.
class PrinterSetupDialog : public QObject {
public:
    PrinterSetupDialog(Printer& printer, QObject* parent);
    void execute();

private:
    Printer& printer_;
};

} // namespace platform

#include "platform/printer/PrintDialogs.h"

#include "platform/printer/PrintBackEnd.h"
#include "platform/printer/Printer.h"
#include "platform/system/Application.h"
#include "platform/system/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {
namespace {

// kvetolik-DD.MM.YYYY.pdf with today's date, in the user's documents folder, or in the home
// folder where there is none: never in the working directory, which holds DATA.
QString proposedPrintFile() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    const QString name = QStringLiteral("kvetolik-%1.pdf")
                             .arg(QString::fromStdString(shortDateText(Clock::current().today())));
    return QDir(folder).filePath(name);
}

// The dialogs are the print module's: the first one shown loads it, and where it cannot be
// loaded, the user is told why instead.
class SystemPrintDialogs final : public PrintDialogs {
public:
    bool print(Printer& printer) override {
        return printer.engine().printDialog(Application::dialogOwner(), proposedPrintFile());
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

#include "platform/printer/PrintBackEnd.h"

#include "data/PageCount.h"
#include "platform/printer/PrintSupport.h"

#if KVETOLIK_CAN_PRINT && defined(KVETOLIK_CUPS)
#include <cups/cups.h>
#include <dlfcn.h>
#endif

#if KVETOLIK_CAN_PRINT && QT_CONFIG(printdialog)
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#endif

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <optional>

namespace platform {

#if KVETOLIK_CAN_PRINT && QT_CONFIG(printdialog)

namespace {

constexpr double pointsPerInch = 72.0;

// Room around the text on paper; 12 mm above and below leave 74 lines of 10-point text on A4.
const QMarginsF paperMargins(15, 12, 15, 12);

std::string quoted(const QString& name) {
    return "„" + name.toStdString() + "“";
}

// Why the printer cannot take a job, or nothing when it can.
std::optional<std::string> notReady(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        if (printer.outputFileName().isEmpty()) {
            return std::string("nie je vybraná tlačiareň ani súbor.");
        }
        return std::nullopt;
    }
    if (printer.printerName().isEmpty()) {
        return std::string("nie je vybraná tlačiareň.");
    }
    if (!printer.isValid()) {
        return "tlačiareň " + quoted(printer.printerName()) + " nie je dostupná.";
    }
    return std::nullopt;
}

#if defined(KVETOLIK_CUPS)
// The print server's library is not linked: it and what it needs would load with the module,
// also for a PDF file. A job for a print queue goes through Qt's print plugin, which has
// loaded it by then; where it is not loaded, no job went to the server.
struct PrintServerAnswer {
    decltype(&cupsLastError) status = nullptr;
    decltype(&cupsLastErrorString) text = nullptr;
};

PrintServerAnswer printServerAnswer() {
    void* library = dlopen("libcups.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return {};
    }
    PrintServerAnswer answer{
        reinterpret_cast<decltype(&cupsLastError)>(dlsym(library, "cupsLastError")),
        reinterpret_cast<decltype(&cupsLastErrorString)>(dlsym(library, "cupsLastErrorString"))};
    // The plugin holds the library; this reference only kept it from going meanwhile.
    dlclose(library);
    if (answer.status == nullptr || answer.text == nullptr) {
        return {};
    }
    return answer;
}
#endif

// A job for a print queue goes to the print server as the painter ends, and Qt drops the
// server's answer; it is still the last one of this thread, so a refused job is seen here.
std::optional<std::string> jobRefused(const QPrinter& printer) {
#if defined(KVETOLIK_CUPS)
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        return std::nullopt;
    }
    const PrintServerAnswer answer = printServerAnswer();
    if (answer.status != nullptr && answer.status() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        return "tlačiareň " + quoted(printer.printerName()) +
               " úlohu neprijala. Tlačový server hlási: " + answer.text();
    }
#else
    (void)printer;
#endif
    return std::nullopt;
}

std::string notOpened(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        return "do súboru " + quoted(printer.outputFileName()) + " sa nedá zapisovať.";
    }
    return "tlačiareň " + quoted(printer.printerName()) + " úlohu neprijala.";
}

// The lines in rows of even height, 74 to an A4 page; a line wider than the paper goes on in
// the rows below, the indent only on its first. False when the printer takes no next page.
bool paintLines(QPainter& painter, QPrinter& printer, const PrintPage& page) {
    const double dotsPerPoint = printer.resolution() / pointsPerInch;
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    QFont font(page.font, &printer);
    font.setPointSizeF(page.fontPoints);
    painter.setFont(font);
    painter.setPen(Qt::black);

    const double em = font.pointSizeF() * dotsPerPoint;
    const int rowsPerPage = std::clamp(static_cast<int>(area.height() / em), 1, linesPerA4Page);
    const double pitch = area.height() / rowsPerPage;
    const QFontMetricsF metrics(font, &printer);
    // The glyphs sit in the middle of their row.
    const double top = (pitch - metrics.height()) / 2;

    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int row = 0;
    for (qsizetype index = 0; index < page.lines.size(); ++index) {
        QTextLayout layout(page.lines[index], font, &printer);
        layout.setTextOption(wrapping);
        const double indent = page.indentPoints[static_cast<std::size_t>(index)] * dotsPerPoint;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            const double left = line.lineNumber() == 0 ? indent : 0;
            line.setLineWidth(std::max(area.width() - left, em));
            line.setPosition(QPointF(left, 0));
        }
        layout.endLayout();
        for (int part = 0; part < std::max(layout.lineCount(), 1); ++part) {
            if (row == rowsPerPage) {
                if (!printer.newPage()) {
                    return false;
                }
                row = 0;
            }
            if (part < layout.lineCount()) {
                layout.lineAt(part).draw(&painter, QPointF(0, row * pitch + top));
            }
            ++row;
        }
    }
    return true;
}

class QtPrintEngine final : public PrintEngine {
public:
    QPrinter* qPrinter() override {
        if (!printer_) {
            printer_.emplace(QPrinter::HighResolution);
            printer_->setPageMargins(paperMargins, QPageLayout::Millimeter);
        }
        return &*printer_;
    }

    void setOutputFile(const QString& path) override { qPrinter()->setOutputFileName(path); }
    QString outputFile() const override {
        return printer_ ? printer_->outputFileName() : QString();
    }
    void setPrinterName(const QString& name) override { qPrinter()->setPrinterName(name); }
    QString printerName() const override { return printer_ ? printer_->printerName() : QString(); }

    std::optional<std::string> print(const PrintPage& page) override {
        QPrinter& printer = *qPrinter();
        if (std::optional<std::string> reason = notReady(printer)) {
            return reason;
        }
        printer.setDocName(page.title);
        QPainter painter;
        // The printer says most of its failures only here and through its state, never by
        // itself.
        if (!painter.begin(&printer)) {
            return notOpened(printer);
        }
        if (!paintLines(painter, printer, page)) {
            return std::string("tlačiareň nevzala ďalšiu stranu.");
        }
        if (!painter.end() || printer.printerState() == QPrinter::Error) {
            return std::string("tlačiareň ohlásila chybu.");
        }
        if (printer.printerState() == QPrinter::Aborted) {
            return std::string("tlač bola prerušená.");
        }
        return jobRefused(printer);
    }

    bool printDialog(QWidget* owner, const QString& proposedFile) override {
        QPrintDialog dialog(qPrinter(), owner);
        // Qt would offer print.pdf in the working directory, beside the reminders. The dialog
        // has no call for its file's name, only its field, named in Qt's own form.
        if (printer_->outputFileName().isEmpty()) {
            if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"))) {
                file->setText(proposedFile);
            }
        }
        return dialog.exec() == QDialog::Accepted;
    }

    void setUpDialog(QWidget* owner) override {
        QPageSetupDialog dialog(qPrinter(), owner);
        dialog.exec();
    }

private:
    std::optional<QPrinter> printer_;
};

class QtPrintBackEnd final : public PrintBackEnd {
public:
    std::unique_ptr<PrintEngine> makePrinter() override {
        return std::make_unique<QtPrintEngine>();
    }
};

} // namespace

PrintBackEnd* qtPrintBackEnd() {
    static QtPrintBackEnd backEnd;
    return &backEnd;
}

#else

// A Qt whose Print Support has no printer or no print dialog: the module answers that it
// cannot print, and the program says so.
PrintBackEnd* qtPrintBackEnd() {
    return nullptr;
}

#endif

} // namespace platform

#include "Printer.h"

#include "PageCount.h"
#include "PrintSupport.h"
#include "QtText.h"
#include "RichEdit.h"
#include "Text.h"

#if KVETOLIK_CAN_PRINT && defined(KVETOLIK_CUPS)
#include <cups/cups.h>
#include <dlfcn.h>
#endif

#include <QFontMetricsF>
#include <QMarginsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace platform {
namespace {

// The reason must still be UTF-8: prefix and reason are joined first and converted once.
[[noreturn]] void fail(const std::string& utf8Reason) {
    throw std::runtime_error(text::fromUtf8("Tlač sa nepodarila: " + utf8Reason));
}

} // namespace

#if KVETOLIK_CAN_PRINT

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
// The print server's library is not linked: it and what it needs would load at every start,
// for a window that seldom prints. A job for a print queue goes through Qt's print plugin,
// which has loaded it by then; where it is not loaded, no job went to the server.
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
void checkJobTaken(const QPrinter& printer) {
#if defined(KVETOLIK_CUPS)
    if (printer.outputFormat() != QPrinter::NativeFormat) {
        return;
    }
    const PrintServerAnswer answer = printServerAnswer();
    if (answer.status != nullptr && answer.status() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        fail("tlačiareň " + quoted(printer.printerName()) +
             " úlohu neprijala. Tlačový server hlási: " + answer.text());
    }
#else
    (void)printer;
#endif
}

std::string notOpened(const QPrinter& printer) {
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        return "do súboru " + quoted(printer.outputFileName()) + " sa nedá zapisovať.";
    }
    return "tlačiareň " + quoted(printer.printerName()) + " úlohu neprijala.";
}

// The lines in rows of even height, 74 to an A4 page; a line wider than the paper goes on in
// the rows below, the indent only on its first.
void paintLines(QPainter& painter, QPrinter& printer, const RichEdit& page) {
    const double dotsPerPoint = printer.resolution() / pointsPerInch;
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    QFont font(page.font(), &printer);
    font.setPointSizeF(page.fontPoints());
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
    const std::vector<std::string> lines = page.lines();
    for (int index = 0; index < static_cast<int>(lines.size()); ++index) {
        QTextLayout layout(toQString(lines[static_cast<std::size_t>(index)]), font, &printer);
        layout.setTextOption(wrapping);
        const double indent = page.lineIndent(index) * dotsPerPoint;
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
                    fail("tlačiareň nevzala ďalšiu stranu.");
                }
                row = 0;
            }
            if (part < layout.lineCount()) {
                layout.lineAt(part).draw(&painter, QPointF(0, row * pitch + top));
            }
            ++row;
        }
    }
}

} // namespace

struct Printer::State {
    std::optional<QPrinter> printer;
};

bool Printer::available() {
    return true;
}

QPrinter* Printer::qPrinter() {
    if (!state_->printer) {
        state_->printer.emplace(QPrinter::HighResolution);
        state_->printer->setPageMargins(paperMargins, QPageLayout::Millimeter);
    }
    return &*state_->printer;
}

void Printer::setOutputFile(std::string_view path) {
    QPrinter& printer = *qPrinter();
    printer.setOutputFileName(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
}

std::string Printer::outputFile() const {
    return state_->printer ? state_->printer->outputFileName().toStdString() : std::string();
}

void Printer::setPrinterName(std::string_view name) {
    qPrinter()->setPrinterName(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
}

std::string Printer::printerName() const {
    return state_->printer ? state_->printer->printerName().toStdString() : std::string();
}

void Printer::print(const RichEdit& page, std::string_view windows1250Title) {
    QPrinter& printer = *qPrinter();
    if (const std::optional<std::string> reason = notReady(printer)) {
        fail(*reason);
    }
    printer.setDocName(toQString(windows1250Title));
    QPainter painter;
    // The printer says most of its failures only here and through its state, never by itself.
    if (!painter.begin(&printer)) {
        fail(notOpened(printer));
    }
    paintLines(painter, printer, page);
    if (!painter.end() || printer.printerState() == QPrinter::Error) {
        fail("tlačiareň ohlásila chybu.");
    }
    if (printer.printerState() == QPrinter::Aborted) {
        fail("tlač bola prerušená.");
    }
    checkJobTaken(printer);
}

#else

struct Printer::State {};

bool Printer::available() {
    return false;
}

QPrinter* Printer::qPrinter() {
    return nullptr;
}

void Printer::setOutputFile(std::string_view) {}
std::string Printer::outputFile() const {
    return {};
}
void Printer::setPrinterName(std::string_view) {}
std::string Printer::printerName() const {
    return {};
}

void Printer::print(const RichEdit&, std::string_view) {
    fail("tento program je zostavený bez podpory tlače.");
}

#endif

Printer::Printer(QObject* parent) : QObject(parent), state_(std::make_unique<State>()) {}

// Defined here because the unique_ptr needs the whole of State to delete it.
Printer::~Printer() = default;

} // namespace platform

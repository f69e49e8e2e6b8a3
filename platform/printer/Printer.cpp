/*
 * Passes the program's printing calls on to an engine that the print module makes when one is
 * first needed and that this object then keeps. The setters, the dialogs and printing reach it
 * through engine(), which may load the module and throw; the two getters only look at what is
 * there. Printing copies the text box into a plain page record, because the module knows nothing
 * of the box.
 */
#include "platform/printer/Printer.h"

#include "data/Text.h"
#include "platform/base/QtText.h"
#include "platform/controls/RichEdit.h"
#include "platform/printer/PrintBackEnd.h"
#include "platform/printer/PrintModule.h"

#include <optional>
#include <stdexcept>

namespace platform {
namespace {

[[noreturn]] void fail(const std::string& utf8Reason) {
    throw std::runtime_error(text::fromUtf8("Tlač sa nepodarila: " + utf8Reason));
}

} // namespace

struct Printer::State {
    std::unique_ptr<PrintEngine> engine;
};

bool Printer::available() {
#if defined(KVETOLIK_PRINT_MODULE_NAME)
    return true;
#else
    return false;
#endif
}

PrintEngine& Printer::engine() {
    if (!state_->engine) {
        // When the module cannot be had, this throws before the assignment, so the engine stays
        // empty and the next call tries again.
        state_->engine = PrintModule::current().backEnd().makePrinter();
    }
    return *state_->engine;
}

QPrinter* Printer::qPrinter() {
    return available() ? engine().qPrinter() : nullptr;
}

void Printer::setOutputFile(std::string_view path) {
    if (available()) {
        engine().setOutputFile(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
    }
}

std::string Printer::outputFile() const {
    // Before the engine exists no file was chosen, so the answer is empty and the module stays
    // unloaded.
    return state_->engine ? state_->engine->outputFile().toStdString() : std::string();
}

void Printer::setPrinterName(std::string_view name) {
    if (available()) {
        engine().setPrinterName(
            QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    }
}

std::string Printer::printerName() const {
    return state_->engine ? state_->engine->printerName().toStdString() : std::string();
}

void Printer::print(const RichEdit& page, std::string_view windows1250Title) {
    if (!available()) {
        fail("tento program je zostavený bez podpory tlače.");
    }
    PrintEngine& printer = engine();
    PrintPage printed;
    const std::vector<std::string> lines = page.lines();
    printed.lines.reserve(static_cast<qsizetype>(lines.size()));
    printed.indentPoints.reserve(lines.size());
    // Both lists grow together: the engine takes each line's indent by the line's index and would
    // read past the end of a shorter list.
    for (std::size_t index = 0; index < lines.size(); ++index) {
        printed.lines.push_back(toQString(lines[index]));
        printed.indentPoints.push_back(page.lineIndent(static_cast<int>(index)));
    }
    printed.font = page.font();
    printed.fontPoints = page.fontPoints();
    printed.title = toQString(windows1250Title);
    if (const std::optional<std::string> reason = printer.print(printed)) {
        fail(*reason);
    }
}

Printer::Printer(QObject* parent) : QObject(parent), state_(std::make_unique<State>()) {}

// Defined here, where State is complete; the header only declares it, and unique_ptr could not
// delete it there.
Printer::~Printer() = default;

} // namespace platform

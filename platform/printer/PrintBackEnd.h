#pragma once

// What the program and its print module share. The module is the only code that links Qt
// Print Support; the program loads it the first time it prints, so that a start that does not
// print never maps the library. Only Qt's own types and the standard library's cross between
// them, and the program never calls a QPrinter member itself: that would link the library again.

#include <QFont>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QPrinter;
class QWidget;

namespace platform {

// A page of the preview box as the module prints it: the lines in the box's font, each with
// the indent, in points, that it was added with.
struct PrintPage {
    QStringList lines;
    std::vector<int> indentPoints;
    QFont font;
    double fontPoints = 0;
    QString title;
};

// One printer of the module: what the dialogs choose stays on it for the next print.
class PrintEngine {
public:
    virtual ~PrintEngine() = default;

    // Made on first use, since asking the system for its printers can take a moment.
    virtual QPrinter* qPrinter() = 0;
    virtual void setOutputFile(const QString& path) = 0;
    virtual QString outputFile() const = 0;
    virtual void setPrinterName(const QString& name) = 0;
    virtual QString printerName() const = 0;

    // Nothing when the page went to the printer or the file; otherwise why not, in Slovak and
    // UTF-8, to follow "Tlač sa nepodarila: ".
    virtual std::optional<std::string> print(const PrintPage& page) = 0;

    // The print dialog over the printer, modal; true when the user confirms the print. Until
    // the user has chosen a file, printing to a file offers proposedFile.
    virtual bool printDialog(QWidget* owner, const QString& proposedFile) = 0;
    // The page and printer set-up, modal; what the user chose stays on the printer.
    virtual void setUpDialog(QWidget* owner) = 0;
};

// The module's one service; it lives as long as the process.
class PrintBackEnd {
public:
    virtual std::unique_ptr<PrintEngine> makePrinter() = 0;

protected:
    ~PrintBackEnd() = default;
};

// The module's entry point, by its C name, and the version of the interface above that both
// sides were built with: a module of another version answers null and is not used.
inline constexpr int printBackEndVersion = 2;
inline constexpr char printBackEndEntry[] = "kvetolik_print_back_end";
using PrintBackEndEntry = PrintBackEnd* (*)(int version);

// The back end itself, for the module's entry point and for tests and benches that link it in
// instead of loading the module.
PrintBackEnd* qtPrintBackEnd();

} // namespace platform

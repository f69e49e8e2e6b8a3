#pragma once

#include <QObject>

#include <memory>
#include <string>
#include <string_view>

class QPrinter;

namespace platform {

class PrintEngine;
class RichEdit;

// The printer of the run: what the printer set-up and print dialogs chose stays for the next
// print. Qt Print Support and the code that uses it are in the print module, which the first
// use of the printer loads (PrintModule.h); a start that does not print does not load it. A
// build without print support still runs, and printing then fails with a message, as it does
// where the module cannot be loaded.
class Printer : public QObject {
public:
    explicit Printer(QObject* parent = nullptr);
    ~Printer() override;

    // Whether this build can print at all; it does not load the module.
    static bool available();

    // A PDF file instead of a printer, as "print to file" in the print dialog chooses. The path
    // is the host's, in UTF-8.
    void setOutputFile(std::string_view path);
    std::string outputFile() const;
    // A print queue of the system by its name (UTF-8); an empty name leaves only a file.
    void setPrinterName(std::string_view name);
    std::string printerName() const;

    // Prints the lines of the box in its font, black on white, each with its indent, with the
    // title as the job's name. A failure that the printer or the file reports throws
    // std::runtime_error with a Slovak message, in Windows-1250.
    void print(const RichEdit& page, std::string_view windows1250Title);

    // The printer as the dialogs edit it; made on first use, since asking the system for its
    // printers can take a moment. Null in a build without print support.
    QPrinter* qPrinter();

    // The module's printer behind this one, made on first use. Throws std::runtime_error with a
    // Slovak message, in Windows-1250, where there is no module to make it.
    PrintEngine& engine();

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace platform

#pragma once

#include "platform/base/Seam.h"

#include <QString>
#include <QStringList>

namespace platform {

class PrintBackEnd;

// Where the printers come from: the print module, loaded the first time the program prints;
// tests put a back end linked into them, or a module at another place, in its stead.
class PrintModule : public Seam<PrintModule> {
public:
    virtual ~PrintModule() = default;
    // The module's back end, loaded on first use. Throws std::runtime_error with a Slovak
    // message, in Windows-1250, where the module cannot be had; nothing is printed then.
    virtual PrintBackEnd& backEnd() = 0;

private:
    friend class Seam<PrintModule>;
    static PrintModule& system();
};

// The module from the first of its files that loads. Once loaded it stays for the whole run:
// the printers it made live on in the window.
class PrintModuleFile final : public PrintModule {
public:
    explicit PrintModuleFile(QStringList files);
    PrintBackEnd& backEnd() override;

    // The module's fixed places beside the executable: next to it, as the build leaves it, then
    // the program's library folder of an installed tree. Nothing from outside (the environment,
    // the working directory, a search path) chooses another file, since that would choose the
    // code that runs. Empty in a build without print support.
    static QStringList besideProgram();

private:
    QStringList files_;
    PrintBackEnd* backEnd_ = nullptr;
};

} // namespace platform

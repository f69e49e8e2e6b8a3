/*
 * Finds the shared library that does the printing and keeps the back end it hands over. The listed
 * files are tried in order until the entry point of one answers with a back end, and later calls
 * return that same one. When none does, one exception carries the reason of a single file; nothing
 * is remembered then, so the next call tries the files again.
 */
#include "platform/printer/PrintModule.h"

#include "data/Text.h"
#include "platform/printer/PrintBackEnd.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <stdexcept>
#include <utility>

namespace platform {

PrintModuleFile::PrintModuleFile(QStringList files) : files_(std::move(files)) {}

QStringList PrintModuleFile::besideProgram() {
#if defined(KVETOLIK_PRINT_MODULE_NAME)
    const QDir program(QCoreApplication::applicationDirPath());
    return {program.filePath(QStringLiteral(KVETOLIK_PRINT_MODULE_NAME)),
            QDir::cleanPath(program.filePath(QStringLiteral(KVETOLIK_PRINT_MODULE_INSTALLED) +
                                             QLatin1Char('/') +
                                             QStringLiteral(KVETOLIK_PRINT_MODULE_NAME)))};
#else
    return {};
#endif
}

PrintBackEnd& PrintModuleFile::backEnd() {
    if (backEnd_ != nullptr) {
        return *backEnd_;
    }
    if (files_.isEmpty()) {
        throw std::runtime_error(text::fromUtf8("Tento program je zostavený bez podpory tlače."));
    }
    // The reason of a file that is there but does not load says more than a missing one.
    QString reason;
    bool reasonFromPresentFile = false;
    for (const QString& file : std::as_const(files_)) {
        // QLibrary leaves what it loaded in place as it goes: the printers the module makes,
        // and Qt Print Support under them, stay for the run.
        QLibrary library(file);
        // Stays null through each of the three failures below: the file does not load, it lacks
        // the entry symbol, or its entry refuses the version. The version is asked before any
        // virtual call, since a differing interface would make such calls undefined.
        PrintBackEnd* found = nullptr;
        QString why;
        if (!library.load()) {
            why = library.errorString();
        } else if (const auto entry =
                       reinterpret_cast<PrintBackEndEntry>(library.resolve(printBackEndEntry));
                   entry == nullptr) {
            why = library.errorString();
        } else if ((found = entry(printBackEndVersion)) == nullptr) {
            why = QStringLiteral("modul %1 je inej verzie alebo nevie tlačiť").arg(file);
        }
        if (found != nullptr) {
            backEnd_ = found;
            return *backEnd_;
        }
        const bool present = QFileInfo::exists(file);
        // The first reason stands until a file that exists gives one, and that one is final. With
        // the first path missing and the second of another version, the message tells of the
        // version.
        if (reason.isEmpty() || (present && !reasonFromPresentFile)) {
            reason = why;
            reasonFromPresentFile = present;
        }
    }
    throw std::runtime_error(text::fromUtf8(
        "Tlač nie je možná: modul tlače sa nepodarilo načítať (" + reason.toStdString() + ")."));
}

PrintModule& PrintModule::system() {
    static PrintModuleFile module(PrintModuleFile::besideProgram());
    return module;
}

} // namespace platform

#include "platform/system/Application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace platform {
namespace {

// The catalogue still files the standard buttons (Áno, Nie, Zrušiť) under the name older Qt
// used for them, while Qt 6 asks under QPlatformTheme.
class StandardButtonTexts : public QTranslator {
public:
    explicit StandardButtonTexts(const QTranslator& catalogue) : catalogue_(catalogue) {}

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        if (std::strcmp(context, "QPlatformTheme") == 0) {
            return catalogue_.translate("QDialogButtonBox", source, disambiguation, n);
        }
        return {};
    }
    bool isEmpty() const override { return false; }

private:
    const QTranslator& catalogue_;
};

} // namespace

bool Application::installQtTranslations() {
    // Loaded once and kept for the program's life; each application object gets them anew.
    static const std::unique_ptr<QTranslator> catalogue = [] {
        auto loaded = std::make_unique<QTranslator>();
        if (!loaded->load(QLocale(QLocale::Slovak, QLocale::Slovakia), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            loaded.reset();
        }
        return loaded;
    }();
    if (!catalogue) {
        return false;
    }
    // What the catalogue lacks (in the print, page set-up and file dialogs, the command-line
    // help): the program's own texts, asked before the catalogue.
    static const std::unique_ptr<QTranslator> gaps = [] {
        auto loaded = std::make_unique<QTranslator>();
        if (!loaded->load(QStringLiteral(":/translations/kvetolik_sk.qm"))) {
            loaded.reset();
        }
        return loaded;
    }();
    static StandardButtonTexts buttons(*catalogue);
    for (QTranslator* translator :
         {catalogue.get(), static_cast<QTranslator*>(&buttons), gaps.get()}) {
        if (translator != nullptr) {
            QCoreApplication::removeTranslator(translator);
            QCoreApplication::installTranslator(translator);
        }
    }
    return gaps != nullptr;
}

} // namespace platform

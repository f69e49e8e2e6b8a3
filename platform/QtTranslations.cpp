#include "Application.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstring>
#include <memory>

namespace platform {
namespace {

struct Text {
    const char* source;
    const char* slovak;
};

// Texts that Qt's Slovak catalogue lacks: the command-line help, which the program prints for
// --help and for a mistyped option.
constexpr Text commandLineTexts[] = {
    {"Usage: %1", "Použitie: %1"},
    {"[options]", "[voľby]"},
    {"Options:", "Voľby:"},
    {"Arguments:", "Argumenty:"},
    {"Displays help on commandline options.", "Zobrazí pomoc k voľbám príkazového riadka."},
    {"Displays help, including generic Qt options.", "Zobrazí pomoc aj so všeobecnými voľbami Qt."},
    {"Displays version information.", "Zobrazí verziu programu."},
    {"Unknown option '%1'.", "Neznáma voľba „%1“."},
    {"Unknown options: %1.", "Neznáme voľby: %1."},
    {"Missing value after '%1'.", "Za „%1“ chýba hodnota."},
    {"Unexpected value after '%1'.", "Za „%1“ nemá byť hodnota."},
};

// Fills the gaps of the catalogue. It still files the standard buttons (Áno, Nie, Zrušiť) under
// the name older Qt used for them, while Qt 6 asks under QPlatformTheme.
class MissingTexts : public QTranslator {
public:
    explicit MissingTexts(const QTranslator& catalogue) : catalogue_(catalogue) {}

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        if (std::strcmp(context, "QPlatformTheme") == 0) {
            return catalogue_.translate("QDialogButtonBox", source, disambiguation, n);
        }
        if (std::strcmp(context, "QCommandLineParser") == 0) {
            for (const Text& text : commandLineTexts) {
                if (std::strcmp(source, text.source) == 0) {
                    return QString::fromUtf8(text.slovak);
                }
            }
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
    static MissingTexts missing(*catalogue);
    QCoreApplication::removeTranslator(catalogue.get());
    QCoreApplication::removeTranslator(&missing);
    QCoreApplication::installTranslator(catalogue.get());
    QCoreApplication::installTranslator(&missing);
    return true;
}

} // namespace platform

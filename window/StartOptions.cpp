/*
 * Turns the command line into a StartOptions value and makes the chosen folder the working
 * directory. Reading has no side effects: it prints nothing and never exits, so the caller picks
 * the stream and exit code, and main can read the arguments both before and after the application
 * object exists. The folder is only named here; enterDataFolder later creates and enters it.
 */
#include "StartOptions.h"

#include "Bootstrap.h"
#include "Text.h"
#include "WholeFile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path toPath(const QString& name) {
    return fs::path(QFile::encodeName(name).toStdString());
}

} // namespace

StartOptions readStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QString::fromUtf8("Kvetolík, ročné pripomienky na dnes, zajtra a ďalšie dni.\n"
                          "Bez volieb sú pripomienky v priečinku DATA v pracovnom priečinku."));
    // Help and version are ordinary options, and parse() is used below instead of process(), which
    // would print and end the program itself.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QString::fromUtf8("Zobrazí túto pomoc."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QString::fromUtf8("Zobrazí verziu programu."));
    const QCommandLineOption userData(
        QStringLiteral("user-data"),
        QString::fromUtf8("Pripomienky v priečinku DATA v používateľovom priečinku údajov "
                          "($XDG_DATA_HOME/kvetolik, zvyčajne ~/.local/share/kvetolik). "
                          "Tak štartuje položka v ponuke aj spustenie pri prihlásení."));
    const QCommandLineOption folder(
        QStringLiteral("folder"),
        QString::fromUtf8("Pripomienky v priečinku DATA v zadanom priečinku."),
        QString::fromUtf8("priečinok"));
    parser.addOptions({help, version, userData, folder});

    StartOptions options;
    // Fills options and returns a copy of it. Each refusal comes before folder is assigned, so a
    // refused result always has an empty folder.
    const auto refuse = [&](const QString& why) {
        options.answer = StartOptions::Answer::refused;
        options.text = why;
        return options;
    };
    if (!parser.parse(arguments)) {
        return refuse(parser.errorText());
    }
    // Checked before help, so "--help x" is refused and does not show the help.
    if (!parser.positionalArguments().isEmpty()) {
        return refuse(QString::fromUtf8("Nadbytočný argument „%1“.")
                          .arg(parser.positionalArguments().first()));
    }
    // The order of the branches ranks the options: help beats version, and both beat the conflict
    // check, so "--help --user-data --folder a" still shows the help.
    if (parser.isSet(help)) {
        options.answer = StartOptions::Answer::help;
        options.text = parser.helpText();
    } else if (parser.isSet(version)) {
        options.answer = StartOptions::Answer::version;
        options.text = QCoreApplication::applicationName() + u' ' +
                       QCoreApplication::applicationVersion() + u'\n';
    } else if (parser.isSet(userData) && parser.isSet(folder)) {
        return refuse(QString::fromUtf8("Voľby --user-data a --folder sa nedajú použiť spolu."));
    } else if (parser.isSet(folder)) {
        // "--folder=" parses without error but gives an empty value. Passed on, it would mean the
        // working directory, as if no option had been given.
        if (parser.value(folder).isEmpty()) {
            return refuse(QString::fromUtf8("Voľba --folder potrebuje priečinok."));
        }
        options.folder = toPath(parser.value(folder));
    } else if (parser.isSet(userData)) {
        options.folder = userDataFolder();
    }
    return options;
}

fs::path userDataFolder() {
    // GenericDataLocation does not include the application's name, so the program's own folder is
    // appended here.
    return toPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) /
           "kvetolik";
}

void enterDataFolder(const fs::path& folder) {
    // The folder has to exist before current_path can enter it.
    createFolder(folder);
    std::error_code error;
    // This changes the directory of the whole process, so a relative folder may be entered only
    // once: a second call with "a" would end in a/a. The error_code overload lets a failure become
    // the StartupError that main catches.
    fs::current_path(folder, error);
    if (error) {
        throw StartupError(text::fromUtf8("Do priečinka ") + displayPath(folder) +
                           text::fromUtf8(" sa nepodarilo vstúpiť: ") + failureReason(error) + ".");
    }
}

/*
 * Turns the command line into a StartOptions record and offers the folder steps that act on it.
 * Arguments go through a Qt parser, then through checks in a fixed order, and the first failed
 * check ends the reading with the answer refused and a Slovak reason. The reading works on the
 * list passed in, so main can run it before an application object exists and again on the
 * arguments Qt leaves once it has taken out its own. Nothing here touches the disk until
 * enterDataFolder changes the working directory of the whole process.
 */
#include "window/StartOptions.h"

#include "data/Bootstrap.h"
#include "data/Text.h"
#include "data/WholeFile.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <system_error>

namespace fs = std::filesystem;

namespace {

// Goes through Qt's file name encoding, so the path holds the bytes that QFile would use for the
// same name.
fs::path toPath(const QString& name) {
    return fs::path(QFile::encodeName(name).toStdString());
}

// "5.3.2004", a day that exists.
std::optional<CalendarDate> dateOf(const QString& text) {
    // Compiled once and kept. The digit limits keep toInt from overflowing, and one closing dot is
    // allowed, so "5.3.2004." passes too.
    static const QRegularExpression form(
        QStringLiteral("^(\\d{1,2})\\.(\\d{1,2})\\.(\\d{1,4})\\.?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // The captures come as day, month, year and CalendarDate takes them reversed: "5.3.2004" gives
    // {2004, 3, 5}.
    const CalendarDate date{match.captured(3).toInt(), match.captured(2).toInt(),
                            match.captured(1).toInt()};
    // The pattern checks only the shape. "30.2.2004" matches it and is turned away here.
    if (!encodeDate(date.year, date.month, date.day)) {
        return std::nullopt;
    }
    return date;
}

} // namespace

StartOptions readStartOptions(const QStringList& arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QString::fromUtf8("Kvetolík, ročné pripomienky na dnes, zajtra a ďalšie dni.\n"
                          "Bez volieb sú pripomienky v priečinku DATA v pracovnom priečinku."));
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
    const QCommandLineOption exportTo(
        QStringLiteral("export"),
        QString::fromUtf8("Zapíše všetky pripomienky do súboru vo formáte iCalendar (.ics), "
                          "ktorý prevezme každý kalendár: každú ako celodennú udalosť, ktorá sa "
                          "opakuje každý rok v deň, keď ju ukazuje okno. Okno sa neotvorí."),
        QString::fromUtf8("súbor"));
    const QCommandLineOption importFrom(
        QStringLiteral("import"),
        QString::fromUtf8("Pridá k pripomienkam udalosti kalendára (.ics), ktoré sa opakujú "
                          "každý rok alebo sú len raz, a narodeniny z kontaktov (.vcf) ako "
                          "„Narodeniny MENO“. Vypíše, koľko pridal, koľko už medzi "
                          "pripomienkami bolo a ktoré a prečo odmietol. Okno sa neotvorí; ak "
                          "beží, nové pripomienky hneď ukáže."),
        QString::fromUtf8("súbor"));
    // Unlike --folder, --export and --import, this option has no value name and so takes no value;
    // its day arrives as a positional argument.
    const QCommandLineOption list(
        QStringLiteral("list"),
        QString::fromUtf8("Vypíše zoznamy Dnes, Zajtra, Pozajtra a Ostatné tak, ako ich ukazuje "
                          "okno, na dnes alebo na deň D.M.RRRR, bez okna. Skončí s kódom 0, keď "
                          "je niečo v zoznamoch, inak s kódom 1."));
    parser.addOptions({help, version, userData, folder, exportTo, importFrom, list});
    parser.addPositionalArgument(QStringLiteral("D.M.RRRR"),
                                 QString::fromUtf8("Deň pre --list, bez neho dnes."),
                                 QStringLiteral("[D.M.RRRR]"));

    StartOptions options;
    // Overwrites whatever answer was chosen before, so a refusal may come at any point below.
    // Fields already filled, such as folder, stay as they are.
    const auto refuse = [&](const QString& why) {
        options.answer = StartOptions::Answer::refused;
        options.text = why;
        return options;
    };
    // parse reports a mistake through its result, where process would print it and end the
    // program.
    if (!parser.parse(arguments)) {
        return refuse(parser.errorText());
    }
    const QStringList positional = parser.positionalArguments();
    // One positional argument is allowed with --list and none without it. This comes before the
    // help, so "--help x" is refused, naming x.
    if (positional.size() > (parser.isSet(list) ? 1 : 0)) {
        return refuse(QString::fromUtf8("Nadbytočný argument „%1“.").arg(positional.last()));
    }
    // Help wins over version, and both win over the folder options, whose conflicts are then not
    // looked at.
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
        // "--folder=" parses well with an empty value. An empty folder means the working
        // directory, so letting it through would open other reminders than the user asked for.
        if (parser.value(folder).isEmpty()) {
            return refuse(QString::fromUtf8("Voľba --folder potrebuje priečinok."));
        }
        options.folder = toPath(parser.value(folder));
    } else if (parser.isSet(userData)) {
        options.folder = userDataFolder();
    }
    if (options.answer != StartOptions::Answer::run) {
        return options;
    }
    if (int(parser.isSet(exportTo)) + int(parser.isSet(importFrom)) + int(parser.isSet(list)) > 1) {
        return refuse(
            QString::fromUtf8("Voľby --export, --import a --list sa nedajú použiť spolu."));
    }
    // At most one of the two is set after the check above, so the second round cannot overwrite
    // the first.
    for (const auto& [option, answer] :
         {std::pair(&exportTo, StartOptions::Answer::exportTo),
          std::pair(&importFrom, StartOptions::Answer::importFrom)}) {
        if (!parser.isSet(*option)) {
            continue;
        }
        if (parser.value(*option).isEmpty()) {
            return refuse(
                QString::fromUtf8("Voľba --%1 potrebuje súbor.").arg(option->names().first()));
        }
        options.answer = answer;
        std::error_code ignored;
        // Made absolute at once, so that a later change of the working directory, as in
        // enterDataFolder, cannot turn a relative name into another file. The error code keeps a
        // failure from throwing; the path is then empty.
        options.exchangeFile = fs::absolute(toPath(parser.value(*option)), ignored);
    }
    if (parser.isSet(list)) {
        options.answer = StartOptions::Answer::list;
        if (!positional.isEmpty()) {
            options.listDate = dateOf(positional.first());
            if (!options.listDate) {
                return refuse(
                    QString::fromUtf8("„%1“ nie je deň v tvare D.M.RRRR.").arg(positional.first()));
            }
        }
    }
    return options;
}

// Keeps the program's name at index 0, which the parser skips and namesWindowSystemOption steps
// over.
QStringList commandLine(int argc, char* argv[]) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

// Compares names only and does not know which arguments are values, so "--folder -style" counts as
// well. A true answer merely makes main create the GUI application before it reads the options for
// good.
bool namesWindowSystemOption(const QStringList& arguments) {
    static const QStringList windowSystemOptions =
        QStringLiteral("cmap dialogs display dograb fontengine geometry name ncols nograb "
                       "platform platformpluginpath platformtheme plugin qmljsdebugger "
                       "qwindowgeometry qwindowicon qwindowtitle reverse session style "
                       "stylesheet sync testability title visual widgetcount")
            .split(u' ');
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        QString name = arguments[i];
        if (!name.startsWith(u'-')) {
            continue;
        }
        // Qt takes them with one dash or two, and with their value after "=" or apart.
        name.remove(0, name.startsWith(u"--") ? 2 : 1);
        // Cuts at the first "=", so "--platform=offscreen" is looked up as "platform".
        name.truncate(name.indexOf(u'=') < 0 ? name.size() : name.indexOf(u'='));
        if (windowSystemOptions.contains(name)) {
            return true;
        }
    }
    return false;
}

// Only puts the path together; enterDataFolder creates what is missing.
fs::path userDataFolder() {
    return toPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) /
           "kvetolik";
}

// The folder must exist before it can be entered, so creating comes first. main calls this before
// it creates and claims DATA, which lies in the working directory.
void enterDataFolder(const fs::path& folder) {
    createFolder(folder);
    std::error_code error;
    // The error code form lets a failure become a StartupError, the one type main catches; a
    // filesystem_error would pass its handler.
    fs::current_path(folder, error);
    if (error) {
        throw StartupError(text::fromUtf8("Do priečinka ") + displayPath(folder) +
                           text::fromUtf8(" sa nepodarilo vstúpiť: ") + failureReason(error) + ".");
    }
}

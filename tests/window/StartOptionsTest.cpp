/*
 * Checks how a command line is turned into a StartOptions value, how the data folder is entered,
 * and how the exchange commands agree with the window. The parsing tests send their arguments
 * through a small helper or straight to the parser and compare the returned fields, often from a
 * table of cases. Environment variables and the working directory belong to the whole process, so
 * the tests that depend on them set them up before parsing. The two fixtures near the end start a
 * window over a reminder file and compare its list boxes with what the exchange functions print or
 * save.
 */
#include "window/StartOptions.h"

#include "tests/window/EditingFixture.h"

#include "data/Bootstrap.h"
#include "data/Text.h"
#include "exchange/Commands.h"
#include "exchange/DayListing.h"
#include "tests/support/TempWorkDir.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using Answer = StartOptions::Answer;

// Sets an environment variable for the life of the object and puts the old value back.
class ScopedVariable {
public:
    // The old value is taken in the initializer list, before the body overwrites the variable; the
    // other way round the destructor would put the test's value back. An empty optional stands for
    // a variable that is not set, both for the value asked for and for the one remembered.
    ScopedVariable(const char* name, std::optional<QByteArray> value)
        : name_(name),
          old_(qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name))
                                               : std::nullopt) {
        set(value);
    }
    // Removes the variable again if it was not set before. Two objects in one scope are undone in
    // reverse order, so nesting them for the same name works too.
    ~ScopedVariable() { set(old_); }

private:
    void set(const std::optional<QByteArray>& value) {
        if (value) {
            qputenv(name_, *value);
        } else {
            qunsetenv(name_);
        }
    }
    // The pointer is kept, not the characters: the name must outlive the object, as a string
    // literal does.
    const char* name_;
    std::optional<QByteArray> old_;
};

// Takes the list by value, so that adding the program name leaves the caller's table of cases as
// it was.
StartOptions read(QStringList arguments) {
    // The parser expects the program name first, as in argv; without it the first real argument
    // would be taken for the name.
    arguments.prepend(QStringLiteral("kvetolik"));
    return readStartOptions(arguments);
}

TEST(StartOptions, WhereTheDataFolderLives) {
    TempWorkDir dir;
    // The joined path is a temporary, but QByteArray copies its bytes before the statement ends.
    const ScopedVariable dataHome("XDG_DATA_HOME", (dir.path() / "share").c_str());

    const StartOptions terminal = read({});
    EXPECT_EQ(terminal.answer, Answer::run);
    EXPECT_TRUE(terminal.folder.empty()); // the working directory, as it always was

    const StartOptions desktop = read({"--user-data"});
    EXPECT_EQ(desktop.answer, Answer::run);
    EXPECT_EQ(desktop.folder, dir.path() / "share" / "kvetolik");

    // A relative folder comes back as it was written, not joined to the working directory.
    const StartOptions named = read({"--folder", "Dokumenty/pripomienky"});
    EXPECT_EQ(named.answer, Answer::run);
    EXPECT_EQ(named.folder, fs::path("Dokumenty/pripomienky"));
    EXPECT_EQ(read({QString::fromUtf8("--folder=/tmp/Kvetolík")}).folder,
              fs::path("/tmp/Kvetolík"));
}

TEST(StartOptions, WithoutXdgDataHomeTheUsersDataFolderIsInTheHomeFolder) {
    TempWorkDir dir;
    // With XDG_DATA_HOME removed below, the path has to be built from HOME, so HOME points into
    // the temporary folder and the expected path does not depend on who runs the test.
    const ScopedVariable home("HOME", dir.path().c_str());
    const ScopedVariable dataHome("XDG_DATA_HOME", std::nullopt);
    EXPECT_EQ(read({"--user-data"}).folder, dir.path() / ".local" / "share" / "kvetolik");
}

TEST(StartOptions, HelpAndVersionAnswerInsteadOfStarting) {
    // The version is kept by Qt for the whole application and has to be set before the arguments
    // are read, as the version text is made from it.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.4"));
    for (const char* option : {"--help", "-h"}) {
        const StartOptions help = read({option});
        EXPECT_EQ(help.answer, Answer::help) << option;
        EXPECT_TRUE(help.text.contains("--user-data")) << option;
        EXPECT_TRUE(help.text.contains("--folder")) << option;
    }
    for (const char* option : {"--version", "-v"}) {
        const StartOptions version = read({option});
        EXPECT_EQ(version.answer, Answer::version) << option;
        // The space before the number makes the match cover the whole version: a text ending in
        // "11.4" would fail.
        EXPECT_TRUE(version.text.endsWith(QStringLiteral(" 1.4\n"))) << option;
    }
}

TEST(StartOptions, AMistakenCommandLineIsRefusedWithTheReason) {
    struct Case {
        QStringList arguments;
        const char* reason; // UTF-8, a part of the text
    };
    // An option with an empty value is refused like one with no value. Dates must exist in the
    // calendar: April has 30 days, and 2003 is no leap year, so 29.2.2003 is refused while the
    // next test accepts 29.2.2004. A second date after --list is one too many, and so is any date
    // after --export.
    const Case cases[] = {
        {{"--nic"}, "nic"},
        {{"--folder"}, "--folder"},
        {{"--folder="}, "--folder"},
        {{"--user-data", "--folder", "/tmp"}, "spolu"},
        {{"PAMATAJ.ANO"}, "PAMATAJ.ANO"},
        {{"--export"}, "--export"},
        {{"--import="}, "--import potrebuje súbor"},
        {{"--export", "a.ics", "--import", "b.ics"}, "sa nedajú použiť spolu"},
        {{"--list", "--export", "a.ics"}, "sa nedajú použiť spolu"},
        {{"--list", "31.4.2004"}, "„31.4.2004“ nie je deň v tvare D.M.RRRR."},
        {{"--list", "29.2.2003"}, "29.2.2003"},
        {{"--list", "zajtra"}, "zajtra"},
        {{"--list", "1.5.2004", "2.5.2004"}, "Nadbytočný argument „2.5.2004“."},
        {{"--export", "a.ics", "5.3.2004"}, "Nadbytočný argument „5.3.2004“."},
    };
    for (const Case& c : cases) {
        const StartOptions options = read(c.arguments);
        EXPECT_EQ(options.answer, Answer::refused) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(options.text.contains(QString::fromUtf8(c.reason)))
            << options.text.toStdString();
    }
}

TEST(StartOptions, TheCommandsThatNeedNoWindow) {
    TempWorkDir dir;
    // All four results are compared for every case, so an empty field here means that the parser
    // must leave it empty, not that it is ignored.
    struct Case {
        QStringList arguments;
        Answer answer;
        fs::path file;
        std::optional<CalendarDate> date;
        fs::path folder;
    };
    // Dates are typed day first but CalendarDate holds the year first: "5.3.2004" becomes {2004,
    // 3, 5}. A relative exchange file is expected as a full path under the working directory of
    // the call, even when --folder names another one; a path left relative would point elsewhere
    // once the data folder is entered.
    const Case cases[] = {
        {{"--export", "pripomienky.ics"}, Answer::exportTo, dir.path() / "pripomienky.ics", {}, {}},
        {{"--import=/tmp/kontakty.vcf"}, Answer::importFrom, "/tmp/kontakty.vcf", {}, {}},
        {{"--folder", "inde", "--import", QString::fromUtf8("súbor.ics")},
         Answer::importFrom,
         dir.path() / "súbor.ics",
         {},
         "inde"},
        {{"--list"}, Answer::list, {}, {}, {}},
        {{"--list", "5.3.2004"}, Answer::list, {}, CalendarDate{2004, 3, 5}, {}},
        {{"29.2.2004", "--list"}, Answer::list, {}, CalendarDate{2004, 2, 29}, {}},
        {{"--folder", "/tmp/x", "--list", "31.12.1999."},
         Answer::list,
         {},
         CalendarDate{1999, 12, 31},
         "/tmp/x"},
        // the help before anything else
        {{"--list", "--help"}, Answer::help, {}, {}, {}},
    };
    for (const Case& c : cases) {
        const StartOptions options = read(c.arguments);
        const std::string label = c.arguments.join(' ').toStdString();
        // The text is printed too, since it holds the reason when a case is refused unexpectedly.
        EXPECT_EQ(options.answer, c.answer) << label << " " << options.text.toStdString();
        EXPECT_EQ(options.exchangeFile, c.file) << label;
        EXPECT_EQ(options.listDate, c.date) << label;
        EXPECT_EQ(options.folder, c.folder) << label;
    }
}

TEST(StartOptions, TheWindowSystemsOwnOptionsAreToldFromOthers) {
    struct Case {
        QStringList arguments;
        bool windowSystem;
    };
    // One dash or two, and a value after a space or after "=", count alike, wherever the option
    // stands. The whole name must match, so "-stylish" is not "-style", and a plain "style" given
    // as a folder is no option.
    const Case cases[] = {
        {{"-style", "fusion"}, true},
        {{"--style=fusion", "--list"}, true},
        {{"-platform", "offscreen"}, true},
        {{"--list", "-display", ":1"}, true},
        {{"-reverse"}, true},
        {{"--bogus"}, false},
        {{"--list", "5.3.2004"}, false},
        {{"--folder", "style"}, false},
        {{"-stylish"}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        QStringList arguments = c.arguments;
        arguments.prepend(QStringLiteral("kvetolik"));
        EXPECT_EQ(namesWindowSystemOption(arguments), c.windowSystem)
            << c.arguments.join(' ').toStdString();
    }
}

TEST(StartOptions, EnteringTheFolderCreatesItAndMakesItTheWorkingDirectory) {
    TempWorkDir dir;
    // Neither "share" nor the folder inside it exists yet, so both levels have to be created.
    const fs::path folder = dir.path() / "share" / "kvetolik";
    enterDataFolder(folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_EQ(fs::current_path(), folder);

    // A file where the folder should be: the start is refused with the folder named.
    dir.write("file", "");
    // The exception is caught by hand rather than with EXPECT_THROW because its message is
    // examined as well.
    try {
        enterDataFolder(dir.path() / "file" / "kvetolik");
        FAIL() << "no StartupError";
    } catch (const StartupError& error) {
        const std::string message = text::toUtf8(error.what());
        EXPECT_NE(message.find("file/kvetolik"), std::string::npos) << message;
        const std::string reason = "sa nepodarilo vytvoriť: časť cesty nie je priečinok.";
        // Compares the end of the message. The smaller of the two sizes keeps the subtraction from
        // wrapping: a message of 10 bytes against a longer reason starts at 0 and is compared
        // whole, giving a readable failure instead of an out_of_range exception.
        EXPECT_EQ(message.substr(message.size() - std::min(message.size(), reason.size())), reason);
    }
    // The refused call must leave the working directory where the successful one put it.
    EXPECT_EQ(fs::current_path(), folder);
}

// The day lists printed for a terminal are the window's, for the view dates of the day lists'
// own tests: the turn of a month, of a year, February of either kind of year.
class ListedDay : public WindowFixture {};

TEST_F(ListedDay, IsWhatTheWindowShowsThatDay) {
    // The days lie around the ends of months and of the year. The set also holds 31 April, a date
    // that does not exist, and two texts that differ only in case, so that both sides must treat
    // these alike too.
    const std::vector<std::string> reminders = {
        reminderLine(30, 4, "Zubár"),   reminderLine(1, 5, "Mama"),
        reminderLine(2, 5, "Plyn"),     reminderLine(3, 5, "Kino"),
        reminderLine(5, 5, "Auto"),     reminderLine(6, 5, "Servis"),
        reminderLine(29, 4, "Banka"),   reminderLine(31, 12, "Silvester"),
        reminderLine(1, 1, "Nový rok"), reminderLine(2, 1, "Lekár"),
        reminderLine(5, 1, "Daň"),      reminderLine(28, 2, "Účet"),
        reminderLine(1, 3, "Meniny"),   reminderLine(29, 2, "Prestupný"),
        reminderLine(3, 3, "Škola"),    reminderLine(31, 3, "Porada"),
        reminderLine(1, 4, "Apríl"),    reminderLine(5, 4, "Tenis"),
        reminderLine(30, 4, "Anička"),  reminderLine(30, 4, "zubár"),
        reminderLine(31, 4, "Apríl"),   reminderLine(29, 3, "Omša"),
        reminderLine(30, 3, "Koncert"),
    };
    writeReminders(reminders);
    // Read once, before any window starts; the dates below all use this one list.
    const PackedLines master = masterListOf(dir_.read("DATA/PAMATAJ.ANO")).lines;
    // The pairs differ in what the third day is: from 27 February it is 1 March in 2003 but 29
    // February in 2004. From 31 December the next day falls in the new year.
    const CalendarDate dates[] = {{2004, 4, 30}, {2003, 12, 31}, {2003, 2, 27}, {2004, 2, 27},
                                  {2004, 2, 28}, {2004, 3, 26},  {2004, 3, 27}, {2004, 4, 28}};
    for (const CalendarDate& date : dates) {
        SCOPED_TRACE(dateText(date));
        // The window takes its day when it starts, so the date is set first.
        setToday(date.year, date.month, date.day);
        TForm1& f = start();
        std::vector<std::string> shown;
        for (const auto& [heading, list] :
             {std::pair("Dnes", f.ListBox1), std::pair("Zajtra", f.ListBox2),
              std::pair("Pozajtra", f.ListBox3), std::pair("Ostatné", f.ListBox4)}) {
            // The heading is added even for an empty list, as the printed text is expected to have
            // it. Two sides without any reminder would therefore agree on four lines, which is why
            // the size is checked below.
            shown.push_back(heading);
            for (const std::string& line : utf8Lines(*list)) {
                shown.push_back(line);
            }
        }
        std::vector<std::string> listed;
        std::istringstream printed(utf8(exchange::listDay(master, date).text));
        // getline gives no extra empty line for a line end at the very end of the text, so the
        // comparison does not depend on it.
        for (std::string line; std::getline(printed, line);) {
            listed.push_back(line);
        }
        EXPECT_EQ(listed, shown);
        EXPECT_GT(shown.size(), 4u); // each date shows some reminder
        // The window is destroyed before the next date is set and another one starts; the
        // reference f must not be used after this.
        form_.reset();
    }
}

// An import while the window runs: the window shows the new lines at once, and its own change
// saved afterwards keeps them.
class ImportWhileTheWindowRuns : public Editing {};

TEST_F(ImportWhileTheWindowRuns, ShowsTheNewLinesAtOnceAndTheNextSaveKeepsThem) {
    TForm1& f = startWith({reminderLine(1, 5, "Mama")});
    // A new reminder is half typed when the import comes.
    f.BB7Click();
    f.ComboBox1->setCaption("4");
    f.ComboBox2->setCaption("5");
    f.Edit1->setCaption(text::fromUtf8("Kino"));

    // The years are dropped on import: the yearly event of 19850430 becomes a reminder for 30
    // April, and the single one of 20240502 becomes one for 2 May.
    dir_.write("kalendar.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
                               "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:19850430\r\n"
                               "RRULE:FREQ=YEARLY\r\nSUMMARY:Narodeniny Zuzany\r\nEND:VEVENT\r\n"
                               "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240502\r\n"
                               "SUMMARY:Plyn\r\nEND:VEVENT\r\n"
                               "END:VCALENDAR\r\n");
    const exchange::CommandResult imported =
        exchange::importReminders(dir_.path() / "kalendar.ics");
    // Stops here on failure, as waiting for lines that were not imported would just use up the
    // time limit.
    ASSERT_EQ(imported.exitCode, 0) << utf8(imported.err);
    // qWaitFor keeps handling events, which lets the window notice the changed file. The two lists
    // watched were empty before the import; the one for tomorrow already had its line, so its
    // count would tell nothing.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return f.ListBox1->lineCount() == 1 && f.ListBox3->lineCount() == 1; }, 5000));
    EXPECT_EQ(utf8Lines(*f.ListBox1), (Lines{dayLine(30, 4, "Narodeniny Zuzany", "Piatok")}));
    EXPECT_EQ(utf8Lines(*f.ListBox3), (Lines{dayLine(2, 5, "Plyn", "Nedeľa")}));
    EXPECT_EQ(utf8Lines(*f.ListBox2), (Lines{dayLine(1, 5, "Mama", "Sobota")}));

    // Saves the reminder typed before the import, with the day 4 and the month 5 set above.
    f.BB8->click();
    // The imported lines must be there beside the typed one: a window saving the list it held
    // before the import would lose them. The days stand in order, 1, 2, 4 and 30, in the file and
    // in the master list alike.
    const Lines all = {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"),
                       reminderLine(4, 5, "Kino"), reminderLine(30, 4, "Narodeniny Zuzany")};
    EXPECT_EQ(reminderFile(), fileOf(all));
    EXPECT_EQ(utf8Lines(*f.ListBox5), all);
    EXPECT_TRUE(messages_.texts.empty());
}

} // namespace

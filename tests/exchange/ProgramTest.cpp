/*
 * Tests the finished program from outside, as a separate process with its own arguments, output
 * and exit code. Program::run() starts it in the test's folder through runProgram(), which forks,
 * sends both output streams to files, waits and returns them in an Outcome. The tests compare that
 * text and then look at which files exist and what they hold, since a command that only reads
 * mustn't leave any behind. Exit code 0 stands for success, 1 for a failure or a list with nothing
 * due, and 2 for a mistake in the arguments.
 */
#include "tests/exchange/SampleReminders.h"

#include "data/Text.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The built program run as a user runs it from a terminal, over ssh or in a login script: with
// no display at all.

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the program in workdir with no display and no Qt platform named, and waits for it (a
// minute at most, then it is killed).
Outcome runProgram(const TempWorkDir& dir, const fs::path& workdir,
                   std::vector<std::string> arguments) {
    const fs::path out = dir.path() / "stdout";
    const fs::path err = dir.path() / "stderr";
    const pid_t pid = fork();
    if (pid == 0) {
        // Plain files can't fill up as a pipe can, so the child never blocks on its output while
        // the parent only waits. They are opened before chdir(), so their paths are resolved from
        // the test's own working directory, and cut to zero because later runs in the same folder
        // use them again.
        const int outFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (outFile < 0 || errFile < 0 || chdir(workdir.c_str()) != 0) {
            // _exit() and not exit(): the child is a copy of the test process and mustn't run its
            // exit handlers or flush its buffers a second time.
            _exit(127);
        }
        dup2(outFile, STDOUT_FILENO);
        dup2(errFile, STDERR_FILENO);
        for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            unsetenv(variable);
        }
        // execv() wants pointers to writable characters and a null pointer at the end. The strings
        // belong to the arguments parameter, which this function holds by value, so they stay
        // valid up to the call.
        std::vector<char*> argv{const_cast<char*>(KVETOLIK_PROGRAM)};
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(KVETOLIK_PROGRAM, argv.data());
        // Reached only if execv() fails, as it doesn't return on success.
        _exit(127);
    }
    Outcome run;
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    int status = 0;
    // WNOHANG makes waitpid() return 0 while the child still runs, which leaves room to check the
    // deadline every 5 ms. After the kill a blocking waitpid() collects the child and its status.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    // A death by signal is told as a shell tells it, 128 plus the signal: a run killed at the
    // deadline gives 128 + 9 = 137, which none of the expected codes equals.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = dir.read("stdout");
    run.err = dir.read("stderr");
    return run;
}

class Program : public ::testing::Test {
protected:
    Outcome run(std::vector<std::string> arguments) {
        return runProgram(dir_, dir_.path(), std::move(arguments));
    }
    TempWorkDir dir_;
};

TEST_F(Program, HelpVersionAndAMistakeAnswerInSlovakWithoutADisplay) {
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0) << help.err;
    for (const char* part : {"Použitie:", "--export <súbor>", "--import <súbor>", "--list",
                             "[D.M.RRRR]", "--folder <priečinok>"}) {
        EXPECT_NE(help.out.find(part), std::string::npos) << part << "\n" << help.out;
    }
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, "kvetolik 1.4\n");

    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    // April has 30 days, so 31.4.2004 is refused as a date to list, although a reminder may be
    // kept for 31.4.
    const Case mistakes[] = {
        {{"--bogus"}, "bogus"},
        {{"--list", "31.4.2004"}, "„31.4.2004“ nie je deň v tvare D.M.RRRR."},
        {{"--export"}, "export"},
        {{"--export", "a.ics", "--list"}, "sa nedajú použiť spolu"},
        {{"nadbytočný"}, "Nadbytočný argument „nadbytočný“."},
    };
    for (const Case& c : mistakes) {
        const Outcome mistake = run(c.arguments);
        EXPECT_EQ(mistake.exitCode, 2) << c.arguments.front() << "\n" << mistake.err;
        EXPECT_NE(mistake.err.find(c.reason), std::string::npos) << mistake.err;
        EXPECT_NE(mistake.err.find("Pomoc: kvetolik --help"), std::string::npos) << mistake.err;
        // Catches an English message for an unknown option slipping through beside the Slovak one.
        EXPECT_EQ(mistake.err.find("Unknown"), std::string::npos) << mistake.err;
        EXPECT_TRUE(mistake.out.empty()) << mistake.out;
    }
    EXPECT_FALSE(dir_.exists("DATA"));
}

TEST_F(Program, ListPrintsTheFourListsOfTheDayAndReadsTheFileOnly) {
    // Friday 30 April 2004 and the two days around the turn of the year, as the day lists'
    // worked example has them.
    const std::string file =
        fileOf({reminder(1, 5, "Mama"), reminder(2, 5, "Plyn"), reminder(3, 5, "Kino"),
                reminder(5, 5, "Auto"), reminder(6, 5, "Servis"), reminder(29, 4, "Banka"),
                reminder(30, 4, "Zubár"), reminder(30, 4, "Anička")});
    dir_.write("DATA/PAMATAJ.ANO", file);
    const auto written = fs::last_write_time(dir_.path() / "DATA/PAMATAJ.ANO");
    // The weekday begins after 71 letters: “30.4.  Anička” has 13 and takes 58 spaces, “1.5.
    // Mama” has 10 and takes 61. The filler is given by hand because size() counts UTF-8 bytes,
    // and č takes two.
    const auto pad = [](std::string prefixAndText, std::size_t filler, const char* weekday) {
        return prefixAndText + std::string(filler, ' ') + weekday + "\n";
    };
    const Outcome listed = run({"--list", "30.4.2004"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_EQ(listed.out, "Dnes\n" + pad("30.4.  Anička", 58, "Piatok") +
                              pad("30.4.  Zubár", 59, "Piatok") + "Zajtra\n" +
                              pad("1.5.  Mama", 61, "Sobota") + "Pozajtra\n" +
                              pad("2.5.  Plyn", 61, "Nedeľa") + "Ostatné\n" +
                              pad("3.5.  Kino", 61, "Pondelok") + pad("5.5.  Auto", 61, "Streda"));
    EXPECT_TRUE(listed.err.empty()) << listed.err;

    // Nothing due: the headings alone, and 1 for a login script to test.
    const Outcome nothing = run({"--list", "15.6.2004"});
    EXPECT_EQ(nothing.exitCode, 1);
    EXPECT_EQ(nothing.out, "Dnes\nZajtra\nPozajtra\nOstatné\n");

    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), file);
    // The time of writing also catches a file rewritten with the same bytes, which the comparison
    // of contents would miss.
    EXPECT_EQ(fs::last_write_time(dir_.path() / "DATA/PAMATAJ.ANO"), written);
    EXPECT_FALSE(dir_.exists("DATA/NASTAV.ANO"));

    // Another folder, named: it has no reminders, and stays without them.
    const Outcome elsewhere = run({"--folder", (dir_.path() / "inde").string(), "--list"});
    EXPECT_EQ(elsewhere.exitCode, 1);
    EXPECT_NE(elsewhere.err.find("inde/DATA/PAMATAJ.ANO neexistuje."), std::string::npos)
        << elsewhere.err;
    EXPECT_FALSE(dir_.exists("inde"));
}

TEST_F(Program, TheWindowSystemsOwnOptionsStillComeBeforeTheCommands) {
    dir_.write("DATA/PAMATAJ.ANO", fileOf({reminder(30, 4, "Zubár")}));
    // “-platform offscreen” has to be taken out before the program's own options are read, or it
    // would count as a mistake and end with 2.
    const Outcome listed = run({"-platform", "offscreen", "--list", "30.4.2004"});
    EXPECT_EQ(listed.exitCode, 0) << listed.err;
    EXPECT_TRUE(listed.out.starts_with("Dnes\n30.4.  Zubár")) << listed.out;
}

TEST_F(Program, ExportAndImportBetweenTwoFoldersSayWhatTheyDid) {
    // The last line is written as raw text with day 40, which the export leaves out and reports.
    // 31.4. is exported, but as 1.5.
    dir_.write("doma/DATA/PAMATAJ.ANO",
               fileOf({reminder(5, 3, "Zubár"), reminder(29, 2, "Prestupný"),
                       reminder(31, 4, "Apríl"), text::fromUtf8(" 40  1 Nikdy")}));
    // The calendar's name is resolved from the working directory and not from --folder, so it
    // lands beside “doma”, where the import into “praca” finds it under the same name.
    const Outcome exported = run({"--folder", "doma", "--export", "kalendár.ics"});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.out,
              "Pripomienky zapísané do kalendára " + (dir_.path() / "kalendár.ics").string() +
                  ": 3\n"
                  "Z nich na deň, ktorý ich mesiac nemá, a preto v kalendári v deň, keď ich "
                  "ukazuje okno (31.4. je 1.5.): 1\n"
                  "Vynechané riadky, ktoré okno neukazuje v žiadny deň: 1\n"
                  "  „ 40  1 Nikdy“\n");
    ASSERT_TRUE(dir_.exists("kalendár.ics"));

    const Outcome imported = run({"--folder", "praca", "--import", "kalendár.ics"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_EQ(imported.out, (dir_.path() / "kalendár.ics").string() +
                                ": kalendár (iCalendar)\n"
                                "Pridané pripomienky: 3\n"
                                "Preskočené, lebo už sú medzi pripomienkami: 0\n"
                                "Odmietnuté: 0\n");
    // The way through the calendar isn't an exact copy: Apríl comes back on 1.5. and no longer on
    // 31.4. Unlike --list, the import creates the folder it was given.
    EXPECT_EQ(
        dir_.read("praca/DATA/PAMATAJ.ANO"),
        fileOf({reminder(1, 5, "Apríl"), reminder(5, 3, "Zubár"), reminder(29, 2, "Prestupný")}));

    const Outcome missing = run({"--import", "nie je.ics"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("nie je.ics sa nepodarilo prečítať"), std::string::npos)
        << missing.err;
    EXPECT_FALSE(dir_.exists("DATA"));
}

TEST_F(Program, AnImportOfAnOddCalendarPrintsOnlyItsOwnSlovakWords) {
    // Time zones as careless writers leave them: an END without its BEGIN, one without a name,
    // a BEGIN in small letters.
    dir_.write("zvlastny.ics", "BEGIN:VCALENDAR\r\n"
                               "END:VTIMEZONE\r\n"
                               "BEGIN:VTIMEZONE\r\nTZID:Zvláštne\r\n"
                               "begin:standard\r\nDTSTART:19701025T030000\r\n"
                               "TZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\nEND:\r\n"
                               "END:STANDARD\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
                               "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20000105\r\n"
                               "SUMMARY:Trojkráľová kapustnica\r\nEND:VALARM\r\nEND:VEVENT\r\n"
                               "END:VCALENDAR\r\n");
    const Outcome imported = run({"--import", "zvlastny.ics"});
    EXPECT_EQ(imported.exitCode, 0);
    // The whole error stream of the process is captured, so a complaint printed by a library would
    // show here as well.
    EXPECT_EQ(imported.err, "");
    EXPECT_NE(imported.out.find("Pridané pripomienky: 1\n"), std::string::npos) << imported.out;
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), fileOf({reminder(5, 1, "Trojkráľová kapustnica")}));
}

} // namespace

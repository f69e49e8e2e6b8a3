// The messages a user reads when a file cannot be read or saved: the path, then the reason in
// Slovak, and never the host's own English text.

#include "data/Bootstrap.h"
#include "data/StringListFile.h"
#include "data/Text.h"
#include "tests/data/ChildProcess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Runs a real save and hands back what the user would read, turned into UTF-8 so it can be
// compared with the literals here. A save that unexpectedly succeeds gives a sentence of its own,
// so the comparison fails with a readable text; an exception of another type is not caught and
// fails the test.
std::string saveMessage(const Lines& lines) {
    try {
        saveLines("DATA\\PAMATAJ.ANO", lines);
    } catch (const FileError& error) {
        return text::toUtf8(error.what());
    }
    return "the save went through";
}

// The same for the start: only a StartupError becomes a message.
std::string startupMessage() {
    try {
        prepareReminderFile();
    } catch (const StartupError& error) {
        return text::toUtf8(error.what());
    }
    return "the start went on";
}

// Takes the reason without its full stop, which is added here, just as the table below lists the
// reasons.
std::string saved(std::string_view utf8Reason) {
    return "Súbor DATA/PAMATAJ.ANO sa nepodarilo uložiť: " + std::string(utf8Reason) + ".";
}

TEST(FileErrors, EachCommonFailureHasItsSlovakReason) {
    struct Case {
        std::error_code error;
        std::string reason;
    };
    // Two codes may share a reason, as the two permission errors do. The last row shows the
    // fallback, which puts the error's number in the text.
    const Case cases[] = {
        {std::make_error_code(std::errc::no_space_on_device), "na disku nie je voľné miesto"},
        {{EDQUOT, std::generic_category()}, "na disku je vyčerpaná kvóta"},
        {std::make_error_code(std::errc::file_too_large), "súbor by bol väčší, než systém dovolí"},
        {std::make_error_code(std::errc::read_only_file_system), "disk je len na čítanie"},
        {std::make_error_code(std::errc::permission_denied), "chýba oprávnenie na prístup"},
        {std::make_error_code(std::errc::operation_not_permitted), "chýba oprávnenie na prístup"},
        {std::make_error_code(std::errc::not_a_directory), "časť cesty nie je priečinok"},
        {std::make_error_code(std::errc::no_such_file_or_directory),
         "súbor alebo priečinok neexistuje"},
        {std::make_error_code(std::errc::is_a_directory), "na jeho mieste je priečinok"},
        {std::make_error_code(std::errc::too_many_symbolic_link_levels),
         "odkazy na súbor tvoria slučku"},
        {std::make_error_code(std::errc::not_enough_memory), "nie je dosť pamäte"},
        {std::make_error_code(std::errc::io_error), "disk hlási chybu čítania alebo zápisu"},
        {FileProblem::notRegularFile, "nie je to obyčajný súbor"},
        {FileProblem::danglingLink, "je to odkaz na súbor, ktorý neexistuje"},
        // What the host reports through std::filesystem counts the same.
        {{ENOSPC, std::system_category()}, "na disku nie je voľné miesto"},
        // Anything else still reads as Slovak.
        {{EBADMSG, std::generic_category()}, "systém hlási chybu č. " + std::to_string(EBADMSG)},
    };
    for (const Case& c : cases) {
        // The host's own message only labels the row that failed; it is not part of what is
        // compared.
        EXPECT_EQ(text::toUtf8(failureReason(c.error)), c.reason) << c.error.message();
    }
    EXPECT_EQ(text::toUtf8(readFailure("DATA/PAMATAJ.ANO", FileProblem::notRegularFile)),
              "Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať: nie je to obyčajný súbor.");
    EXPECT_EQ(text::toUtf8(saveFailure("DATA/PAMATAJ.ANO",
                                       std::make_error_code(std::errc::read_only_file_system))),
              saved("disk je len na čítanie"));
}

// Goes through the numbers in turn, so codes without a reason of their own in the table above are
// covered too.
TEST(FileErrors, NoMessageCarriesTheHostsOwnText) {
    for (int number = 1; number < 134; ++number) {
        const std::error_code error(number, std::generic_category());
        const std::string message = saveFailure("DATA/PAMATAJ.ANO", error);
        EXPECT_EQ(message.find(error.message()), std::string::npos) << message;
    }
}

// The steps share one folder and each builds on the last, so their order matters: first DATA is
// missing, then it is a file, then the reminder file's name is taken by a folder.
TEST(FileErrors, SavesNameTheReasonTheHostGives) {
    TempWorkDir dir;
    EXPECT_EQ(saveMessage({"  1  5 Mama"}), saved("súbor alebo priečinok neexistuje"));
    dir.write("DATA", "a file where the folder should be");
    EXPECT_EQ(saveMessage({"  1  5 Mama"}), saved("časť cesty nie je priečinok"));
    fs::remove("DATA");
    // Writing a file below PAMATAJ.ANO makes that name a folder, and one that is not empty, hence
    // remove_all afterwards.
    dir.write("DATA/PAMATAJ.ANO/inside", "kept");
    EXPECT_EQ(saveMessage({"  1  5 Mama"}), saved("na jeho mieste je priečinok"));
    fs::remove_all("DATA");
    dir.write("DATA/PAMATAJ.ANO", "  1  5 Mama\r\n");
    {
        // One line with its CR LF takes 13 bytes and would fit in 16; the two lines take 26, so
        // the save runs into the limit. The block ends the limit before the old file is checked.
        FileSizeLimit limit(16);
        EXPECT_EQ(saveMessage({"  1  5 Mama", "  2  5 Plyn"}),
                  saved("súbor by bol väčší, než systém dovolí"));
    }
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), "  1  5 Mama\r\n");
}

TEST(FileErrors, AStartThatCannotUseTheFileSaysWhy) {
    TempWorkDir dir;
    dir.write("DATA", "a file where the folder should be");
    // The same obstacle as in the save test, but the start tries to create the folder, so the
    // message names DATA and not the reminder file.
    EXPECT_EQ(startupMessage(), "Priečinok DATA sa nepodarilo vytvoriť: na jeho mieste je súbor.");
    EXPECT_EQ(dir.read("DATA"), "a file where the folder should be");
    fs::remove("DATA");
    dir.write("DATA/PAMATAJ.ANO/inside", "kept");
    EXPECT_EQ(startupMessage(),
              "Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať: na jeho mieste je priečinok.");
}

// What a save on the small disk gave: its message, whether the old file stayed whole, and the
// names left in DATA.
std::string saveOnSmallDisk(const TempWorkDir& dir, const std::string& old) {
    // 3000 lines of 60 characters and CR LF make 186,000 bytes, well over the 65,536 of the disk.
    // The save must come first, since the rest describes what it left behind.
    std::string seen = saveMessage(Lines(3000, std::string(60, 'x')));
    seen += dir.read("DATA/PAMATAJ.ANO") == old ? " | old file whole" : " | old file damaged";
    // A temporary left by the failed save would show up here as a second name.
    for (const auto& entry : fs::directory_iterator("DATA")) {
        seen += " | " + entry.path().filename().string();
    }
    return seen;
}

TEST(FileErrors, AFullOrReadOnlyDiskIsNamedAndKeepsTheOldFile) {
    TempWorkDir dir;
    const std::string old = "  1  5 Mama\r\n";
    // The old file is written in the prepare step because the work step may find the disk
    // read-only.
    const auto prepare = [&] { dir.write("DATA/PAMATAJ.ANO", old); };
    const auto work = [&] { return saveOnSmallDisk(dir, old); };
    const std::optional<std::string> full =
        onSmallDisk(dir.path(), 64 * 1024, DiskState::writable, prepare, work);
    // No value means that the small disk could not be set up, which says nothing about the save,
    // so the test is skipped.
    if (!full) {
        GTEST_SKIP() << "this host lets no process mount a small disk; a file-size limit stands "
                        "in for a full disk in the other tests";
    }
    EXPECT_EQ(*full, saved("na disku nie je voľné miesto") + " | old file whole | PAMATAJ.ANO");
    EXPECT_EQ(onSmallDisk(dir.path(), 64 * 1024, DiskState::readOnly, prepare, work),
              saved("disk je len na čítanie") + " | old file whole | PAMATAJ.ANO");
    // A start on a read-only disk goes on with the lines, and leaves the file as it was.
    EXPECT_EQ(onSmallDisk(
                  dir.path(), 64 * 1024, DiskState::readOnly,
                  [&] { dir.write("DATA/PAMATAJ.ANO", "  2  5 Plyn\r\n  1  5 Mama\n"); },
                  [&] {
                      // The list has both lines, while the file keeps its old order and its bare
                      // line feed, which shows that nothing was rewritten.
                      const Lines master = prepareReminderFile().lines.toVector();
                      return std::to_string(master.size()) + " lines | " +
                             dir.read("DATA/PAMATAJ.ANO");
                  }),
              "2 lines |   2  5 Plyn\r\n  1  5 Mama\n");
}

} // namespace

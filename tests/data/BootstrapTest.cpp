/*
 * Runs prepareReminderFile against small prepared folders and checks both what it returns and what
 * it leaves on disk. Each test first makes a TempWorkDir, because the relative DATA paths are
 * resolved there, then writes the reminder file, the legacy file on the test's own drive C, both
 * or neither. After the call it compares the returned lines with the expected order and reads the
 * files back byte for byte. The failure tests also check that the user's data survives when the
 * start is refused. The last test calls masterListOf directly, without any file.
 */
#include "data/Bootstrap.h"
#include "data/StringListFile.h"
#include "data/Text.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReadOnlyFolder.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// Gives the first count bytes rather than a yes or no, so that EXPECT_EQ can print the text that
// differs. A message shorter than count comes back whole, because substr stops at its end.
std::string startsWith(const std::string& whole, std::size_t count) {
    return whole.substr(0, count);
}

TEST(Bootstrap, LoadsTheReminderFileSortedAndWritesItBackSorted) {
    TempWorkDir dir;
    // The three lines end in LF, in a lone CR and in nothing, yet all are written back with CR LF.
    // The 5th sorts before the 15th because a blank comes before a digit, and auto before Banka
    // because letter case does not count.
    dir.write("DATA/PAMATAJ.ANO", " 15  3 Kino\n  5  3 auto\r  5  3 Banka");
    const Lines expected = {"  5  3 auto", "  5  3 Banka", " 15  3 Kino"};
    EXPECT_EQ(prepareReminderFile().lines, expected);
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), "  5  3 auto\r\n  5  3 Banka\r\n 15  3 Kino\r\n");
}

TEST(Bootstrap, WithoutAnyReminderFileCreatesAnEmptyOne) {
    TempWorkDir dir;
    EXPECT_EQ(prepareReminderFile().lines, Lines{});
    EXPECT_TRUE(fs::is_directory("DATA"));
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), "");
}

TEST(Bootstrap, ImportsTheLegacyFileSortedWithoutEmptyLinesAndDeletesIt) {
    TempWorkDir dir;
    const fs::path legacy = dir.driveC() / "PAMATAJ.ANO";
    dir.write(legacy, text::fromUtf8(" 31 12 Silvester\r\n\r\n  1  1 Nový rok\r\n   \r\n"
                                     "  2  1 Lekár\r\n\r\n"));
    // Only the two empty lines go. The line of three blanks is kept and sorts first, as a blank
    // comes before any digit.
    const Lines expected = {"   ", text::fromUtf8("  1  1 Nový rok"),
                            text::fromUtf8("  2  1 Lekár"), " 31 12 Silvester"};
    EXPECT_EQ(prepareReminderFile().lines, expected);
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"),
              text::fromUtf8("   \r\n  1  1 Nový rok\r\n  2  1 Lekár\r\n 31 12 Silvester\r\n"));
    EXPECT_FALSE(fs::exists(legacy));
}

TEST(Bootstrap, ALegacyFileIsFoundWhateverItsLetterCase) {
    TempWorkDir dir;
    const fs::path legacy = dir.driveC() / "pamataj.ano";
    // The start has to find this name although it differs in case from the PAMATAJ.ANO of the
    // other tests.
    dir.write(legacy, "  1  5 Mama\r\n");
    EXPECT_EQ(prepareReminderFile().lines, Lines{"  1  5 Mama"});
    EXPECT_FALSE(fs::exists(legacy));
}

TEST(Bootstrap, WhenBothFilesExistTheLegacyOneIsNeitherReadNorDeleted) {
    TempWorkDir dir;
    const fs::path legacy = dir.driveC() / "PAMATAJ.ANO";
    dir.write(legacy, "  9  9 Stare\r\n");
    dir.write("DATA/PAMATAJ.ANO", "  1  5 Mama\r\n");
    EXPECT_EQ(prepareReminderFile().lines, Lines{"  1  5 Mama"});
    // Reading the old file back unchanged shows that an existing reminder file rules out the
    // import, so the two lists are never merged.
    EXPECT_EQ(dir.read(legacy), "  9  9 Stare\r\n");
}

TEST(Bootstrap, UsesAnExistingLowerCaseDataFolder) {
    TempWorkDir dir;
    dir.write("data/pamataj.ano", "  1  5 Mama\r\n");
    EXPECT_EQ(prepareReminderFile().lines, Lines{"  1  5 Mama"});
    // A second folder beside data would split the reminders between two places on a file system
    // that tells letter case apart.
    EXPECT_FALSE(dir.exists("DATA"));
    EXPECT_EQ(dir.read("data/pamataj.ano"), "  1  5 Mama\r\n");
}

TEST(Bootstrap, AnImportThatCannotBeSavedKeepsTheLegacyFile) {
    TempWorkDir dir;
    const fs::path legacy = dir.driveC() / "PAMATAJ.ANO";
    std::string many;
    for (int i = 0; i < 500; ++i) {
        many += "  1  5 Pripomienka cislo " + std::to_string(i) + "\r\n";
    }
    // The 500 lines make 14,890 bytes, far more than the limit of 1024 set below, so the write
    // fails partway and not at the first byte.
    dir.write(legacy, many);
    {
        FileSizeLimit limit(1024); // the new file cannot be written whole
        EXPECT_THROW(prepareReminderFile(), StartupError);
    }
    // The legacy file is the only whole copy at this point, so it may be deleted only after the
    // new file has been saved.
    EXPECT_EQ(dir.read(legacy), many);
}

TEST(Bootstrap, AReminderFileThatCannotBeReadStopsTheStartAndIsNotOverwritten) {
    TempWorkDir dir;
    dir.write(dir.driveC() / "PAMATAJ.ANO", "  9  9 Stare\r\n");
    dir.write("DATA/PAMATAJ.ANO/kept", "x"); // the name is taken by a folder
    // A try block instead of EXPECT_THROW, because the text of the error is checked too. FAIL
    // leaves the test at once if nothing is thrown.
    try {
        prepareReminderFile();
        FAIL() << "the start went on";
    } catch (const StartupError& error) {
        const std::string expected =
            text::fromUtf8("Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať");
        // Only the start of the message is compared, so that whatever follows it may vary. The
        // whole message is printed when the check fails.
        EXPECT_EQ(startsWith(error.what(), expected.size()), expected) << error.what();
    }
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO/kept"), "x");
    // An unreadable reminder file must not count as a missing one: the legacy file would then be
    // imported and deleted.
    EXPECT_EQ(dir.read(dir.driveC() / "PAMATAJ.ANO"), "  9  9 Stare\r\n");
}

TEST(Bootstrap, ADataFolderThatCannotBeCreatedStopsTheStart) {
    TempWorkDir dir;
    // A plain file takes the folder's name, so the folder cannot be made, and the file must come
    // through unchanged.
    dir.write("DATA", "a file where the folder should be");
    try {
        prepareReminderFile();
        FAIL() << "the start went on";
    } catch (const StartupError& error) {
        const std::string expected = text::fromUtf8("Priečinok DATA sa nepodarilo vytvoriť");
        EXPECT_EQ(startsWith(error.what(), expected.size()), expected) << error.what();
    }
    EXPECT_EQ(dir.read("DATA"), "a file where the folder should be");
}

TEST(Bootstrap, ALegacyFileThatCannotBeDeletedIsLeftSilently) {
    TempWorkDir dir;
    const fs::path legacy = dir.driveC() / "PAMATAJ.ANO";
    dir.write(legacy, "  1  5 Mama\r\n");
    // Declared outside the block, so that the lines can be checked after the folder's protection
    // has ended.
    Lines master;
    {
        const ReadOnlyFolder protectedFolder(dir.driveC());
        // Deleting a file needs write access to its folder. Where the folder still takes new
        // files, as it may for a privileged user, the test would prove nothing and stops here.
        ASSERT_TRUE(protectedFolder.refusesNewFiles());
        EXPECT_NO_THROW(master = prepareReminderFile().lines.toVector());
    }
    EXPECT_EQ(master, Lines{"  1  5 Mama"});
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), "  1  5 Mama\r\n");
    // The legacy file stays, but the next start finds DATA/PAMATAJ.ANO and does not import it a
    // second time.
    EXPECT_TRUE(fs::exists(legacy));
}

TEST(Cleaning, DropsEmptyLinesAndKeepsBlankOnes) {
    TempWorkDir dir;
    dir.write("DATA/PAMATAJ.ANO", "\r\n  1  5 Mama\r\n\r\n \r\n\r\n  2  5 Plyn\r\n\r\n");
    const Lines expected = {" ", "  1  5 Mama", "  2  5 Plyn"};
    EXPECT_EQ(prepareReminderFile().lines, expected);
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), " \r\n  1  5 Mama\r\n  2  5 Plyn\r\n");
}

// Only a file that holds its lines in order, each ending in CR LF, is left as it is.
TEST(Cleaning, AFileAlreadyInOrderIsNotWrittenAgain) {
    const std::string saved = "  1  5 Mama\r\n  2  5 Plyn\r\n";
    const struct {
        std::string bytes;
        // Whether the start has to replace the file. The third case is in order and still true,
        // because its lines end in a bare LF.
        bool written;
    } cases[] = {
        {saved, false},
        {"  2  5 Plyn\r\n  1  5 Mama\r\n", true},
        {"  1  5 Mama\n  2  5 Plyn\n", true},
        {"  1  5 Mama\r\n  2  5 Plyn", true},
        {"  1  5 Mama\r\n\r\n  2  5 Plyn\r\n", true},
    };
    for (const auto& c : cases) {
        TempWorkDir dir;
        dir.write("DATA/PAMATAJ.ANO", c.bytes);
        fs::create_hard_link("DATA/PAMATAJ.ANO", "same"); // a replaced file would part from it
        EXPECT_EQ(prepareReminderFile().lines, (Lines{"  1  5 Mama", "  2  5 Plyn"}));
        // Two hard links are equivalent while they name one file. Once DATA/PAMATAJ.ANO is
        // replaced by a new file, "same" still names the old one and the two differ.
        EXPECT_EQ(!fs::equivalent("DATA/PAMATAJ.ANO", "same"), c.written)
            << testing::PrintToString(c.bytes);
        EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), saved) << testing::PrintToString(c.bytes);
    }
}

// The first day lists are built from the start's own lines when the file holds exactly them, and
// what the window remembers of the file must be what the file holds.
TEST(Bootstrap, SaysWhenTheFileHoldsTheListAndWhatItHolds) {
    const struct {
        const char* name;
        const char* reminders; // nullptr: no reminder file
        const char* legacy;    // nullptr: no legacy file
    } cases[] = {
        {"in order", "  1  5 Mama\r\n  2  5 Plyn\r\n", nullptr},
        {"out of order", "  2  5 Plyn\r\n\r\n  1  5 Mama\n", nullptr},
        {"none", nullptr, nullptr},
        {"imported", nullptr, "  2  5 Plyn\r\n  1  5 Mama\r\n"},
    };
    for (const auto& c : cases) {
        TempWorkDir dir;
        if (c.reminders != nullptr) {
            dir.write("DATA/PAMATAJ.ANO", c.reminders);
        }
        if (c.legacy != nullptr) {
            dir.write(dir.driveC() / "PAMATAJ.ANO", c.legacy);
        }
        const PreparedReminders prepared = prepareReminderFile();
        // Read after the start, so that the checks compare with the bytes really saved and not
        // with the input of the case.
        const std::string onDisk = dir.read("DATA/PAMATAJ.ANO");
        EXPECT_TRUE(prepared.fileHoldsLines) << c.name;
        // With neither file present both sides are empty: no lines join to an empty text, and the
        // file created is empty.
        EXPECT_EQ(joinLines(prepared.lines), onDisk) << c.name;
        EXPECT_EQ(prepared.file.onDisk(), versionOf(onDisk)) << c.name;
    }
}

TEST(Cleaning, TheMasterListOfAFileDropsEmptyLinesAtEveryKindOfLineEnd) {
    // Read from the left: an empty line, Plyn ended by a lone CR, an empty line ended by CR LF,
    // another ended by LF, a line of one blank, and Mama without any line end. Three lines remain.
    EXPECT_EQ(masterListOf("\r\n  2  5 Plyn\r\r\n\n \n  1  5 Mama").lines,
              (Lines{" ", "  1  5 Mama", "  2  5 Plyn"}));
    EXPECT_EQ(masterListOf(std::string(1000, '\n')).lines, Lines{});
}

} // namespace

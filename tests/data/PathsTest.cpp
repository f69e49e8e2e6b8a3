/*
 * Checks how hostPath turns backslash names into host paths: existing components are matched
 * without regard to case, missing ones are spelled in upper case, and drive C maps to a Wine
 * folder. Relative names are looked up in the working directory, so each test sets up its
 * TempWorkDir before asking.
 */
#include "data/Paths.h"
#include "data/StringListFile.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>

namespace fs = std::filesystem;

namespace {

TEST(Paths, NamesThatDoNotExistYetAreUsedInUpperCase) {
    TempWorkDir dir;
    struct Case {
        const char* system;
        const char* host;
    };
    const Case cases[] = {
        {"DATA\\PAMATAJ.ANO", "DATA/PAMATAJ.ANO"},
        {"DATA\\pamataj.ano", "DATA/PAMATAJ.ANO"},
        {"data\\nastav.ano", "DATA/NASTAV.ANO"},
        {"DATA", "DATA"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hostPath(c.system), fs::path(c.host)) << c.system;
    }
}

TEST(Paths, BothSpellingsReachTheOneFileThatExists) {
    TempWorkDir dir;
    fs::create_directory("DATA");
    saveLines("DATA\\pamataj.ano", {"first"});
    EXPECT_EQ(loadLines("DATA\\PAMATAJ.ANO"), std::vector<std::string>{"first"});
    saveLines("DATA\\PAMATAJ.ANO", {"second"});
    EXPECT_EQ(loadLines("DATA\\pamataj.ano"), std::vector<std::string>{"second"});
    // Counts the folder's entries: saving under two spellings must not leave two files.
    EXPECT_EQ(std::distance(fs::directory_iterator("DATA"), fs::directory_iterator()), 1);
    EXPECT_TRUE(dir.exists("DATA/PAMATAJ.ANO"));
}

TEST(Paths, ExistingComponentsAreFoundWhateverTheirCase) {
    TempWorkDir dir;
    dir.write("data/pamataj.ano", "  1  5 Mama\r\n");
    EXPECT_EQ(hostPath("DATA\\PAMATAJ.ANO"), fs::path("data/pamataj.ano"));
    EXPECT_EQ(hostPath("DATA\\pamataj.ano"), fs::path("data/pamataj.ano"));
    // A new file in an existing folder keeps the folder's own spelling.
    EXPECT_EQ(hostPath("DATA\\NASTAV.ANO"), fs::path("data/NASTAV.ANO"));
    EXPECT_EQ(loadLines("DATA\\PAMATAJ.ANO"), std::vector<std::string>{"  1  5 Mama"});
}

TEST(Paths, ANameInAnotherFolderIsSpelledAsThatFolderHasIt) {
    TempWorkDir dir;
    dir.write("inde/data/pamataj.ano", "x");
    dir.write("Data/PAMATAJ.ANO", "y"); // the working directory spells it otherwise
    fs::create_directory("prazdny");
    const fs::path elsewhere = dir.path() / "inde";
    EXPECT_EQ(hostPath("DATA\\PAMATAJ.ANO", elsewhere), elsewhere / "data" / "pamataj.ano");
    // Only the looked-up name goes to upper case; the folder passed in keeps its spelling.
    EXPECT_EQ(hostPath("DATA", fs::path("prazdny")), fs::path("prazdny/DATA"));
    // A name with a drive is complete in itself, so the other folder has no effect.
    EXPECT_EQ(hostPath("C:\\PAMATAJ.ANO", elsewhere), hostPath("C:\\PAMATAJ.ANO"));
}

TEST(Paths, AnExactMatchWinsOverOtherSpellings) {
    TempWorkDir dir;
    dir.write("DATA/Pamataj.ano", "a");
    // Two names differing only in case need a file system that tells them apart.
    dir.write("DATA/PAMATAJ.ANO", "b");
    EXPECT_EQ(hostPath("DATA\\PAMATAJ.ANO"), fs::path("DATA/PAMATAJ.ANO"));
}

TEST(Paths, DriveCIsTheWinePrefixDriveFolder) {
    TempWorkDir dir;
    const fs::path drive = dir.driveC();
    EXPECT_EQ(hostPath("C:\\PAMATAJ.ANO"), drive / "PAMATAJ.ANO");
    dir.write(drive / "pamataj.ano", "x");
    EXPECT_EQ(hostPath("C:\\PAMATAJ.ANO"), drive / "pamataj.ano");
    EXPECT_EQ(hostPath("c:\\Pamataj.Ano"), drive / "pamataj.ano");
}

TEST(Paths, WithoutAWinePrefixDriveCIsInTheHomeFolder) {
    TempWorkDir dir;
    // Copied into a string because the pointer from getenv may not survive the setenv below.
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("WINEPREFIX");
    setenv("HOME", dir.path().c_str(), 1);
    // EXPECT rather than ASSERT, so that a failure still reaches the line that puts HOME back.
    EXPECT_EQ(hostPath("C:\\PAMATAJ.ANO"), dir.path() / ".wine" / "drive_c" / "PAMATAJ.ANO");
    setenv("HOME", home.c_str(), 1);
}

} // namespace

/*
 * Checks how a file's bytes become lines and go back to bytes, and what a save leaves on disk when
 * it succeeds or fails. The plain split is pinned by tables first and then serves as the reference
 * for the packed split, which in turn is the reference for the split in the file's own buffer.
 * Changes to packed lines are held to a vector that goes through the same steps. The tests that
 * touch the disk each work in a temporary directory of their own and compare the file's bytes and
 * the folder's names after the call.
 */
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

TEST(StringListFile, SplitsAtEveryKindOfLineEnd) {
    struct Case {
        std::string bytes;
        Lines lines;
    };
    // CR LF counts as one line end, a lone CR or LF as one too, and an end at the very end of the
    // file opens no further line. So in "a\r\r\nb" the first CR ends "a", the CR LF after it ends
    // an empty line, and "b" is left.
    const Case cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\rc\r\nd", {"a", "b", "c", "d"}},
        {"\r\n", {""}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n\r\na", {"", "", "a"}},
        {"a\n\rb", {"a", "", "b"}}, // LF then CR are two line ends
        {"a\r\r\nb", {"a", "", "b"}},
        {"  \t \r\n", {"  \t "}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(splitLines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
    }
}

TEST(StringListFile, JoinsWithCrLfAfterEveryLine) {
    // No lines and one empty line must stay apart: the first gives no bytes, the second a CR LF.
    EXPECT_EQ(joinLines(Lines{}), "");
    EXPECT_EQ(joinLines(Lines{""}), "\r\n");
    EXPECT_EQ(joinLines(Lines{"  5  3 Zub\xE1r", "", " "}), "  5  3 Zub\xE1r\r\n\r\n \r\n");
}

TEST(StringListFile, PackedAndInPlaceLinesSplitLikeTheLines) {
    const std::string files[] = {"\r",        "a\r",      "\n\r\n\r",   "ab\rcd\n\nef\r\r\ngh",
                                 "",          "a",        "a\r\nb\r\n", "a\nb\rc\r\nd",
                                 "\r\n\r\na", "a\r\r\nb", "  \t \r\n",  "\r\n",
                                 "x\r\n\r\n"};
    for (const std::string& bytes : files) {
        for (const EmptyLines empty : {EmptyLines::keep, EmptyLines::drop}) {
            const Lines lines = splitLines(bytes, empty);
            const PackedLines packed = splitPackedLines(bytes, empty);
            EXPECT_TRUE(packed == lines) << testing::PrintToString(bytes);
            EXPECT_EQ(joinLines(packed), joinLines(lines)) << testing::PrintToString(bytes);
        }
        // bytes is const, so it is still whole for the reference split below.
        const PackedLines text = splitNonEmptyInPlace(bytes).lines;
        const Lines nonEmpty = splitLines(bytes, EmptyLines::drop);
        // The loop indexes both lists by the size of the first, so a difference in size has to end
        // the test here.
        ASSERT_EQ(text.size(), nonEmpty.size()) << testing::PrintToString(bytes);
        for (std::size_t i = 0; i < text.size(); ++i) {
            EXPECT_EQ(text[i], nonEmpty[i]) << testing::PrintToString(bytes);
        }
    }
}

// What decides whether start-up writes the file again: the bytes a save would write, exactly.
TEST(StringListFile, JoinsToOnlyTheBytesASaveWouldWrite) {
    // Three of the false cases are as long as the saved bytes, so comparing sizes cannot settle
    // them: the one ending in two CRs, the one with a small m, and the one whose first line end
    // sits a character early.
    PackedLines lines = splitPackedLines("  1  5 Mama\r\n  2  5 Plyn\r\n");
    const struct {
        std::string bytes;
        bool same;
    } cases[] = {
        {"  1  5 Mama\r\n  2  5 Plyn\r\n", true},
        {"  1  5 Mama\r\n  2  5 Plyn", false},
        {"  1  5 Mama\n  2  5 Plyn\n", false},
        {"  1  5 Mama\r\n  2  5 Plyn\r\n\r\n", false},
        {"  1  5 Mama\r\n\r\n  2  5 Plyn\r\n", false},
        {"  1  5 Mama\r\n  2  5 Plyn\r\r", false},
        {"  1  5 mama\r\n  2  5 Plyn\r\n", false},
        {"  1  5 Mam\r\na  2  5 Plyn\r\n", false},
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(joinsTo(lines, c.bytes), c.same) << testing::PrintToString(c.bytes);
    }
    EXPECT_TRUE(joinsTo(PackedLines{}, ""));
    EXPECT_FALSE(joinsTo(PackedLines{}, "\r\n"));
}

// The start splits the file in its own buffer: the same lines as a split into a new one, and the
// same answer to whether a save would write the file's bytes, for every short file made of
// text, blanks and line ends of every kind.
TEST(StringListFile, ASplitInPlaceIsTheSplitAndKnowsASavedFile) {
    // Runs of one to four of the six pieces make 6 + 36 + 216 + 1296 = 1554 files, 1556 with the
    // two given below. A "\r" piece before a "\n" piece gives the same bytes as "\r\n", so some
    // files come up twice.
    const std::string pieces[] = {"a", "bc", " ", "\r", "\n", "\r\n"};
    std::vector<std::string> files = {"", "  1  5 Mama\r\n  2  5 Plyn\r\n"};
    for (std::size_t length = 1; length <= 4; ++length) {
        // A counter in base six with its lowest digit first, each digit choosing a piece.
        std::vector<std::size_t> at(length, 0);
        while (true) {
            std::string bytes;
            for (const std::size_t piece : at) {
                bytes += pieces[piece];
            }
            files.push_back(bytes);
            std::size_t digit = 0;
            // Adds one and carries: a digit that reaches 6 goes back to 0 and the next one is
            // raised. With length 2, {5, 0} becomes {0, 1}.
            while (digit < length && ++at[digit] == std::size(pieces)) {
                at[digit++] = 0;
            }
            // The carry ran past the last digit, so every combination of this length has been
            // made.
            if (digit == length) {
                break;
            }
        }
    }
    int saved = 0;
    for (const std::string& bytes : files) {
        const PackedLines expected = splitPackedLines(bytes, EmptyLines::drop);
        const SplitInPlace split = splitNonEmptyInPlace(bytes);
        EXPECT_TRUE(split.lines == expected) << testing::PrintToString(bytes);
        EXPECT_EQ(split.asSaved, joinsTo(expected, bytes)) << testing::PrintToString(bytes);
        saved += split.asSaved ? 1 : 0;
    }
    // Both answers come up often enough to be checked.
    EXPECT_GT(saved, 20);
    EXPECT_GT(static_cast<int>(files.size()) - saved, 1000);
}

// Inserting, replacing and erasing anywhere, and appending a run of another list, gives what the
// same steps give on a vector.
TEST(StringListFile, PackedLinesChangeLikeAVector) {
    Lines model;
    PackedLines packed;
    const Lines others = {"", "x", "yy", "", "zzz", "w"};
    const PackedLines otherPacked(others);
    // The fixed seed gives the same steps on each run, so the step number in a failure can be
    // reached again.
    unsigned seed = 5;
    const auto next = [&seed](unsigned bound) {
        seed = seed * 1103515245 + 12345;
        // Takes the high bits, as the low bits of such a generator repeat after a few calls. bound
        // must not be 0.
        return (seed >> 16) % bound;
    };
    for (int step = 0; step < 2000; ++step) {
        const std::string line(next(12), static_cast<char>('a' + next(26)));
        // An empty list can only be inserted into: the other cases would pick an index with a
        // bound of 0 or have nothing to change.
        const unsigned what = model.empty() ? 0 : next(5);
        if (what == 0) {
            // One more than the size, so that inserting after the last line comes up too;
            // replacing and erasing below need a line that exists.
            const std::size_t at = next(static_cast<unsigned>(model.size()) + 1);
            model.insert(model.begin() + static_cast<std::ptrdiff_t>(at), line);
            packed.insert(at, line);
        } else if (what == 1) {
            model.push_back(line);
            packed.push_back(line);
        } else if (what == 2) {
            const std::size_t at = next(static_cast<unsigned>(model.size()));
            model[at] = line;
            packed.replace(at, line);
        } else if (what == 3) {
            const std::size_t at = next(static_cast<unsigned>(model.size()));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
            packed.erase(at);
        } else {
            // from may be 0 to 6 and to runs from there up to 6, so empty runs are appended as
            // well: with from at 4, to is 4, 5 or 6.
            const std::size_t from = next(static_cast<unsigned>(others.size()) + 1);
            const std::size_t to = from + next(static_cast<unsigned>(others.size() - from) + 1);
            model.insert(model.end(), others.begin() + static_cast<std::ptrdiff_t>(from),
                         others.begin() + static_cast<std::ptrdiff_t>(to));
            packed.append(otherPacked, from, to);
        }
        // Stops at the first step that differs, since the lists would go on differing from there.
        ASSERT_TRUE(packed == model) << "step " << step;
    }
    // The first position out of range for each call: erase needs an index below the size, while
    // insert takes the size itself. A run is refused when it ends before it starts or goes past
    // the other list.
    EXPECT_THROW(packed.erase(model.size()), std::out_of_range);
    EXPECT_THROW(packed.insert(model.size() + 1, "x"), std::out_of_range);
    EXPECT_THROW(packed.append(otherPacked, 2, 1), std::out_of_range);
    EXPECT_THROW(packed.append(otherPacked, 0, others.size() + 1), std::out_of_range);
}

TEST(StringListFile, LoadGivesNothingWhenTheFileCannotBeRead) {
    TempWorkDir dir;
    EXPECT_EQ(loadLines("DATA\\PAMATAJ.ANO"), std::nullopt);
    // Now something has that name, but it is a folder and has no lines to read.
    fs::create_directories("DATA/PAMATAJ.ANO");
    EXPECT_EQ(loadLines("DATA\\PAMATAJ.ANO"), std::nullopt);
    dir.write("DATA/NASTAV.ANO", "");
    // An empty file was read all the same, so it gives a list with no lines and not nothing.
    EXPECT_EQ(loadLines("DATA\\NASTAV.ANO"), Lines{});
}

TEST(StringListFile, EveryByteButTheLineEndsSurvivesLoadAndSave) {
    TempWorkDir dir;
    std::string line;
    for (int byte = 1; byte <= 255; ++byte) {
        if (byte != '\r' && byte != '\n') {
            line += static_cast<char>(byte);
        }
    }
    const std::string file = line + "\r\n" + line.substr(0, 10) + "\r\n";
    dir.write("DATA/PAMATAJ.ANO", file);

    // The path has a backslash and small letters while the file on disk is DATA/PAMATAJ.ANO. Load
    // and save must both find that file, as the last check reads it under its own name.
    const auto lines = loadLines("DATA\\pamataj.ano");
    ASSERT_TRUE(lines.has_value());
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ(lines->front(), line);
    saveLines("DATA\\pamataj.ano", *lines);
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), file);
}

TEST(StringListFile, SaveReplacesTheFileAndLeavesNoTemporary) {
    TempWorkDir dir;
    dir.write("DATA/PAMATAJ.ANO", "old\r\nlonger old content\r\n");
    saveLines("DATA\\PAMATAJ.ANO", {"new"});
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), "new\r\n");
    EXPECT_EQ(namesIn("DATA"), std::vector<std::string>{"PAMATAJ.ANO"});
}

TEST(StringListFile, SaveKeepsThePermissionsTheUserGaveTheFile) {
    TempWorkDir dir;
    dir.write("DATA/PAMATAJ.ANO", "old\r\n");
    // Mode 0640, which a newly made file would not get under the common umask of 022, so a save
    // that let the new file's mode stand would show.
    const auto chosen = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions("DATA/PAMATAJ.ANO", chosen);
    saveLines("DATA\\PAMATAJ.ANO", {"new"});
    EXPECT_EQ(fs::status("DATA/PAMATAJ.ANO").permissions(), chosen);
}

TEST(StringListFile, SaveThatCannotFinishLeavesTheOldFileWhole) {
    TempWorkDir dir;
    const std::string old = "  1  5 Mama\r\n";
    dir.write("DATA/PAMATAJ.ANO", old);
    // 2000 lines of 60 characters and a CR LF come to 124000 bytes, far over the limit below, so
    // the save fails part way through its writing.
    const Lines big(2000, std::string(60, 'x'));
    {
        // Stands in for a full disk.
        FileSizeLimit limit(4096);
        EXPECT_THROW(saveLines("DATA\\PAMATAJ.ANO", big), FileError);
    }
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), old);
    EXPECT_EQ(namesIn("DATA"), std::vector<std::string>{"PAMATAJ.ANO"});
}

TEST(StringListFile, SaveOverAFolderFailsWithASlovakMessageNamingTheFile) {
    TempWorkDir dir;
    dir.write("DATA/PAMATAJ.ANO/inside", "kept");
    try {
        saveLines("DATA\\PAMATAJ.ANO", {"new"});
        FAIL() << "the save did not fail";
    } catch (const FileError& error) {
        // The message names the file with a forward slash though the call used a backslash. The
        // reason after the colon is checked only for being there.
        const std::string expected =
            text::fromUtf8("Súbor DATA/PAMATAJ.ANO sa nepodarilo uložiť: ");
        EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected) << error.what();
        EXPECT_GT(std::string(error.what()).size(), expected.size());
    }
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO/inside"), "kept");
    EXPECT_EQ(namesIn("DATA"), std::vector<std::string>{"PAMATAJ.ANO"});
}

TEST(StringListFile, SaveIntoAMissingFolderFails) {
    TempWorkDir dir;
    EXPECT_THROW(saveLines("DATA\\PAMATAJ.ANO", {"new"}), FileError);
    // The failed save must not have made the folder either.
    EXPECT_FALSE(dir.exists("DATA"));
}

TEST(StringListFile, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    TempWorkDir dir;
    dir.write("DATA/PAMATAJ.ANO", "old\r\n");
    {
        const ReadOnlyFolder readOnly("DATA");
        // Permission bits do not hold back root, so this makes sure that the folder does refuse
        // new files; otherwise the save could go through and the checks below would mean nothing.
        ASSERT_TRUE(readOnly.refusesNewFiles());
        try {
            saveLines("DATA\\PAMATAJ.ANO", {"new"});
            // Unlike FAIL, this does not leave the test, so the checks of the folder after the
            // block still run.
            ADD_FAILURE() << "the save went through";
        } catch (const FileError& error) {
            EXPECT_EQ(error.what(), text::fromUtf8("Súbor DATA/PAMATAJ.ANO sa nepodarilo uložiť: "
                                                   "chýba oprávnenie na prístup."));
        }
    }
    EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), "old\r\n");
    EXPECT_EQ(namesIn("DATA"), std::vector<std::string>{"PAMATAJ.ANO"});
}

} // namespace

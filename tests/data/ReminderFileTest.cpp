// What the list holds back for the next save of the reminder file: a new reminder whose save
// failed and the entries deleted in review wait until a save succeeds, and only that ends them.

#include "data/ReminderFile.h"
#include "data/RecordReader.h"
#include "data/StringListFile.h"
#include "tests/data/TestList.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

const fs::path reminders = "DATA/PAMATAJ.ANO";

TEST(ReminderFile, WhatWaitsForASaveEndsOnlyWithOneThatSucceeds) {
    struct Case {
        const char* what;
        std::function<void(const TempWorkDir&)> place; // what stands where the file goes
        bool saves;
    };
    const std::vector<Case> cases = {
        {"the file", [](const TempWorkDir& dir) { dir.write(reminders, "  1  5 Mama\r\n"); }, true},
        {"no file yet", [](const TempWorkDir& dir) { dir.write("DATA/other", ""); }, true},
        {"a folder in the file's place",
         [](const TempWorkDir& dir) { dir.write(reminders / "inside", "kept"); }, false},
        {"a file in the folder's place", [](const TempWorkDir& dir) { dir.write("DATA", "x"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        c.place(dir);
        ReminderFile file(reminders);
        TestList list;
        list.lines = {"  1  5 Mama", "  3  5 Kino"};
        file.waiting().newEntry = 7;
        file.waiting().deleted = {{"  2  5 Plyn"}, {4}};
        bool saved = true;
        try {
            file.save(list);
        } catch (const FileError&) {
            saved = false;
        }
        EXPECT_EQ(saved, c.saves);
        const ReminderFile::Waiting& waiting = file.waiting();
        if (c.saves) {
            EXPECT_EQ(dir.read(reminders), joinLines(list.lines));
            EXPECT_EQ(waiting.newEntry, 0);
            EXPECT_TRUE(waiting.deleted.lines.empty());
            EXPECT_TRUE(waiting.deleted.tags.empty());
        } else {
            EXPECT_EQ(waiting.newEntry, 7);
            EXPECT_EQ(waiting.deleted.lines, Lines{"  2  5 Plyn"});
            EXPECT_EQ(waiting.deleted.tags, std::vector<std::int64_t>{4});
        }
    }
}

Lines sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Lines someone appends to the file come into the list as the whole file measured against what
// the list last read would bring them, whatever the list changed meanwhile, and the list's
// measure moves on to the whole file.
TEST(ReminderFile, LinesAppendedOutsideComeInAsTheWholeFileBringsThem) {
    struct Case {
        const char* what;
        std::string read;  // the file when the list was loaded
        Lines own;         // the list with its unsaved changes
        std::string added; // appended to the file afterwards
    };
    const std::vector<Case> cases = {
        {"a line",
         "  1  5 Mama\r\n  3  5 Kino\r\n",
         {"  1  5 Mama", "  3  5 Kino"},
         "  2  5 Plyn\r\n"},
        {"the line the user added too",
         "  1  5 Mama\r\n",
         {"  1  5 Mama", "  2  5 Plyn"},
         "  2  5 Plyn\r\n"},
        {"a line after one the user deleted",
         "  1  5 Mama\r\n  3  5 Kino\r\n",
         {"  3  5 Kino"},
         "  2  5 Plyn\r\n"},
        {"a second copy of a line", "  1  5 Mama\r\n", {"  1  5 Mama"}, "  1  5 Mama\r\n"},
        {"lines with empty ones and bare line ends",
         "  1  5 Mama\r\n",
         {"  1  5 Mama"},
         "\r\n  2  5 Plyn\n\n  4  5 Auto\r"},
        {"to an empty file", "", {"  2  5 Plyn"}, "  2  5 Plyn\r\n  6  5 Vlak\r\n"},
        {"to a last line without its line end",
         "  1  5 Mama",
         {"  1  5 Mama"},
         "\r\n  2  5 Plyn\r\n"},
        {"to a last line ended by CR alone", "  1  5 Mama\r", {"  1  5 Mama"}, "\n  2  5 Plyn\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        dir.write(reminders, c.read);
        ReminderFile file(reminders);
        const LineBase read = LineBase::of(splitPackedLines(c.read, EmptyLines::drop));
        file.loaded(versionOf(c.read), read);
        TestList list;
        list.lines = c.own;

        const std::string now = c.read + c.added;
        dir.write(reminders, now);
        const PackedLines nowLines = splitPackedLines(now, EmptyLines::drop);
        EXPECT_EQ(file.takeOutsideChange(list), ReminderFile::Look::carried);
        EXPECT_EQ(sorted(list.lines), sorted(carryChanges(read, c.own, nowLines).lines));
        EXPECT_EQ(file.base().hashes(), LineBase::of(nowLines).hashes());
        EXPECT_EQ(file.onDisk(), versionOf(now));
        EXPECT_EQ(file.takeOutsideChange(list), ReminderFile::Look::unchanged);

        // A change after it is measured against the whole file.
        const Lines listed = list.lines;
        const std::string later = now.substr(now.find('\n') + 1);
        dir.write(reminders, later);
        EXPECT_EQ(file.takeOutsideChange(list), ReminderFile::Look::carried);
        EXPECT_EQ(sorted(list.lines), sorted(carryChanges(LineBase::of(nowLines), listed,
                                                          splitPackedLines(later, EmptyLines::drop))
                                                 .lines));
    }
}

// What a look carried in is handed on once, as a read of the file would split it, and only while
// the file holds it as far as the list knows: a save or another look since gives nothing.
TEST(ReminderFile, TheLinesALookCarriedInAreHandedOnWhileTheFileHoldsThem) {
    const std::string read = "  1  5 Mama\r\n";
    const std::string theirs = "  1  5 Mama\r\n\r\n  2  5 Plyn\n  4  5 Auto";
    struct Case {
        const char* what;
        std::function<void(ReminderFile&, TestList&, const TempWorkDir&)> after; // the look
        bool handedOn;
    };
    const std::vector<Case> cases = {
        {"nothing", [](ReminderFile&, TestList&, const TempWorkDir&) {}, true},
        {"a save",
         [](ReminderFile& file, TestList& list, const TempWorkDir&) {
             list.lines.push_back("  9  5 Kino");
             file.save(list);
         },
         false},
        {"a look that found the file as it was",
         [](ReminderFile& file, TestList& list, const TempWorkDir&) {
             EXPECT_EQ(file.takeOutsideChange(list), ReminderFile::Look::unchanged);
         },
         false},
        {"a look that carried another change",
         [](ReminderFile& file, TestList& list, const TempWorkDir& dir) {
             dir.write(reminders, "  3  5 Vlak\r\n");
             EXPECT_EQ(file.takeOutsideChange(list), ReminderFile::Look::carried);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        dir.write(reminders, read);
        ReminderFile file(reminders);
        file.loaded(versionOf(read), LineBase::of(splitPackedLines(read, EmptyLines::drop)));
        TestList list;
        list.lines = {"  1  5 Mama"};
        EXPECT_EQ(file.takeLinesCarried(), std::nullopt); // nothing carried yet

        dir.write(reminders, theirs);
        ASSERT_EQ(file.takeOutsideChange(list), ReminderFile::Look::carried);
        c.after(file, list, dir);
        const std::optional<PackedLines> handed = file.takeLinesCarried();
        ASSERT_EQ(handed.has_value(), c.handedOn);
        if (c.handedOn) {
            EXPECT_EQ(handed->toVector(), readRecordLines()->toVector());
            EXPECT_EQ(file.takeLinesCarried(), std::nullopt); // once
        }
    }
}

} // namespace

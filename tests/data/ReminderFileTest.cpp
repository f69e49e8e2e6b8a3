// What the list holds back for the next save of the reminder file: a new reminder whose save
// failed and the entries deleted in review wait until a save succeeds, and only that ends them.

#include "data/ReminderFile.h"
#include "data/StringListFile.h"
#include "tests/data/TestList.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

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

} // namespace

// The window over a data folder that a sync tool shares with another computer: the conflict
// copies the tool leaves beside the reminder file are merged at the start, when the watch sees
// one and before every save; the status line says how many reminders came from the other
// computer; nothing else of the program's own goes into the folder.

#include "tests/window/EditingFixture.h"

#include "data/StringListFile.h"
#include "platform/controls/CheckListBox.h"

#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Today is Friday 30 April 2004: Tomorrow is 1.5., the day after 2.5., Others 3.5. to 5.5.

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

const char* const syncthingCopy = "DATA/PAMATAJ.sync-conflict-20040430-100000-ABCDEFG.ANO";

class TwoComputers : public Editing {
protected:
    const Lines loaded = {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"),
                          reminderLine(30, 4, "Zubár")};

    std::string status() { return utf8(form().Panel16->caption()); }
    // As the sync tool writes the copy: a file of its own renamed to the copy's name.
    void syncCopy(const char* copy, const Lines& utf8Lines) {
        const fs::path fresh = dir_.path() / "DATA/.incoming";
        std::ofstream(fresh, std::ios::binary) << fileOf(utf8Lines);
        fs::rename(fresh, dir_.path() / copy);
    }
    bool masterListHolds(const TForm1& f, const std::string& utf8Line) {
        return QTest::qWaitFor(
            [&] {
                const Lines lines = utf8Lines(*f.ListBox5);
                return std::find(lines.begin(), lines.end(), utf8Line) != lines.end();
            },
            5000);
    }
};

} // namespace

TEST_F(TwoComputers, AtTheStartTheStatusLineCountsTheRemindersThatCameFromTheOtherComputer) {
    struct Case {
        int came;
        const char* status;
    };
    const Case cases[] = {
        {1, "Z iného počítača prišla 1 pripomienka."},
        {3, "Z iného počítača prišli 3 pripomienky."},
        {5, "Z iného počítača prišlo 5 pripomienok."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.came);
        Lines copy = loaded;
        for (int day = 1; day <= c.came; ++day) {
            copy.push_back(reminderLine(3, 5, "Odinakiaľ " + std::to_string(day)));
        }
        writeReminders(loaded);
        syncCopy(syncthingCopy, copy);
        TForm1& f = start();
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(f.ListBox4->lineCount(), c.came);
        EXPECT_EQ(f.ListBox5->lineCount(), static_cast<int>(copy.size()));
        Lines sorted = copy;
        std::sort(sorted.begin(), sorted.end());
        Lines file = splitLines(reminderFile());
        std::sort(file.begin(), file.end());
        EXPECT_EQ(file, splitLines(fileOf(sorted)));
        EXPECT_FALSE(dir_.exists(syncthingCopy));
        form_.reset();
    }
}

TEST_F(TwoComputers, ACopyThatComesWhileTheWindowRunsIsMergedIntoTheListsAndTheFile) {
    TForm1& f = startWith(loaded);
    syncCopy("DATA/PAMATAJ (conflicted copy 2004-04-30 100000).ANO",
             {reminderLine(1, 5, "Mama"), reminderLine(3, 5, "Kino"), reminderLine(30, 4, "Zubár"),
              reminderLine(2, 5, "Plyn")});
    ASSERT_TRUE(masterListHolds(f, reminderLine(3, 5, "Kino")));
    EXPECT_EQ(status(), "Z iného počítača prišla 1 pripomienka.");
    EXPECT_GE(lineStartingWith(*f.ListBox4, "3.5.  Kino"), 0);
    const Lines merged = {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"),
                          reminderLine(3, 5, "Kino"), reminderLine(30, 4, "Zubár")};
    EXPECT_EQ(reminderFile(), fileOf(merged));
    EXPECT_EQ(namesIn(dir_.path() / "DATA"), (Lines{"NASTAV.ANO", "PAMATAJ.ANO"}));
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(TwoComputers, ACopyIsMergedBeforeASaveAndReviewsDeletionsWaitForItsEnd) {
    struct Kind {
        const char* what;
        std::function<void(TForm1&)> open;
        std::function<void(TForm1&)> save;
        Lines saved;
    };
    const std::string kino = reminderLine(3, 5, "Kino");
    const std::vector<Kind> kinds = {
        {"a new reminder",
         [](TForm1& f) {
             f.BB7Click();
             f.ComboBox1->setCaption("4");
             f.ComboBox2->setCaption("5");
             f.Edit1->setCaption(text::fromUtf8("Divadlo"));
         },
         [](TForm1& f) { f.BB8->click(); },
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"), kino,
          reminderLine(4, 5, "Divadlo"), reminderLine(30, 4, "Zubár")}},
        {"a delete",
         [](TForm1&) {},
         [](TForm1& f) { deleteWithKey(*f.ListBox3, "2.5.  Plyn"); },
         {reminderLine(1, 5, "Mama"), kino, reminderLine(30, 4, "Zubár")}},
        // Whatever saves the master list, not only the handlers that look at the file first.
        {"a save of the master list alone",
         [](TForm1&) {},
         [](TForm1& f) {
             f.addToMasterList(w(reminderLine(4, 5, "Divadlo")));
             f.saveMasterList();
         },
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"), kino,
          reminderLine(4, 5, "Divadlo"), reminderLine(30, 4, "Zubár")}},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        TForm1& f = startWith(loaded);
        kind.open(f);
        // The copy comes in the moment before the save: the watch has not seen it yet.
        syncCopy(syncthingCopy, {reminderLine(1, 5, "Mama"), kino});
        kind.save(f);
        EXPECT_EQ(reminderFile(), fileOf(kind.saved));
        EXPECT_EQ(utf8Lines(*f.ListBox5), kind.saved);
        EXPECT_FALSE(dir_.exists(syncthingCopy));
        form_.reset();
    }

    // Review writes nothing until it ends; a copy merged meanwhile does not take its deletions
    // along.
    TForm1& f = startWith(loaded);
    f.BB11Click();
    for (int index = 0; index < f.ListBox5->lineCount(); ++index) {
        f.ListBox5->setChecked(index, f.ListBox5->line(index) == w(reminderLine(1, 5, "Mama")));
    }
    f.ListBox5ClickCheck();
    f.B3Click();
    syncCopy(syncthingCopy, {reminderLine(1, 5, "Mama"), kino});
    ASSERT_TRUE(masterListHolds(f, kino));
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"), kino,
                                      reminderLine(30, 4, "Zubár")}));
    f.BB12Click();
    EXPECT_EQ(reminderFile(),
              fileOf({reminderLine(2, 5, "Plyn"), kino, reminderLine(30, 4, "Zubár")}));
}

TEST_F(TwoComputers, ACopyThatHoldsNoRemindersStaysAndIsNamedOnce) {
    TForm1& f = startWith(loaded);
    syncCopy(syncthingCopy, {"Zoznam nákupov", "chlieb, mlieko"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !messages_.texts.empty(); }, 5000));
    ASSERT_EQ(messages_.texts.size(), 1u);
    EXPECT_EQ(messages_.texts[0],
              "Súbor DATA/PAMATAJ.sync-conflict-20040430-100000-ABCDEFG.ANO má meno kópie, ktorú "
              "synchronizačný program nechá pri súbežných zmenách na dvoch počítačoch, no "
              "pripomienky v ňom nie sú. Zostáva, ako je: pozrite sa doň a potom ho vymažte.");
    // The next look at the folder names it no more.
    writeReminders(loaded);
    QTest::qWait(500);
    f.BB7Click();
    f.Edit1->setCaption(text::fromUtf8("Kino"));
    f.BB8->click();
    EXPECT_EQ(messages_.texts.size(), 1u);
    EXPECT_TRUE(dir_.exists(syncthingCopy));
    EXPECT_EQ(splitLines(reminderFile()).size(), loaded.size() + 1);
}

TEST_F(TwoComputers, NothingOfTheProgramsOwnButItsTwoFilesStaysInTheDataFolder) {
    TForm1& f = startWith(loaded);
    f.BB7Click();
    f.Edit1->setCaption(text::fromUtf8("Kino"));
    f.BB8->click();
    deleteWithKey(*f.ListBox2, "1.5.  Mama");
    f.CheckBox1->click();
    f.CheckBox2->click();
    QTest::qWait(200);
    form_.reset();
    EXPECT_EQ(namesIn(dir_.path() / "DATA"), (Lines{"NASTAV.ANO", "PAMATAJ.ANO"}));
}

#include "tests/window/EditingFixture.h"

#include "platform/controls/PopupMenu.h"

#include <functional>
#include <string>
#include <vector>

// Today is Friday 30 April 2004: Today is 30.4., Tomorrow 1.5., the day after 2.5., Others 3.5.
// to 5.5.

namespace {

using Lines = std::vector<std::string>;

class DeleteReminder : public Editing {};

// Each list's Delete key and its menu item; the menu items and the Today list's keys start the
// title over, the other lists' keys do not.
TEST_F(DeleteReminder, DeleteAndTheMenuItemOfEachListDeleteItsSelectedLine) {
    // In the master list's order; the entry of each day list's one line.
    const Lines master = {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"),
                          reminderLine(3, 5, "Kino"), reminderLine(30, 4, "Zubár")};
    const int entryOfList[] = {3, 0, 1, 2};
    const char* const items[] = {"Vyma1", "MenuItem1", "MenuItem2", "MenuItem3"};
    for (const bool byMenu : {false, true}) {
        for (int list = 0; list < 4; ++list) {
            SCOPED_TRACE(std::string(byMenu ? items[list] : "Delete") + " in list " +
                         std::to_string(list));
            TForm1& f = startWith(master);
            platform::ListBox& shown = *f.dayLists()[list];
            ASSERT_EQ(shown.lineCount(), 1);
            click(shown, 0);
            moduleState.titleCursor = 0.5f;
            if (byMenu) {
                shown.popupMenu()->chooseItem(items[list]);
            } else {
                QTest::keyClick(&shown, Qt::Key_Delete);
            }
            Lines after = master;
            after.erase(after.begin() + entryOfList[list]);
            EXPECT_EQ(reminderFile(), fileOf(after));
            EXPECT_TRUE(shown.lines().empty());
            const bool restarts = byMenu || list == 0;
            EXPECT_EQ(moduleState.titleCursor,
                      restarts ? static_cast<float>(f.ListBox1->lineCount()) : 0.5f);
            form_.reset();
        }
    }
}

// Nothing selected: no command reuses the line an earlier one took.
TEST_F(DeleteReminder, WithoutASelectedLineNoCommandDeletesOrOpensAnything) {
    TForm1& f = startWith({reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama"),
                           reminderLine(2, 5, "Plyn"), reminderLine(3, 5, "Kino")});
    const std::string before = reminderFile();
    click(*f.ListBox2, 0);
    ASSERT_TRUE(f.TakeSelectedLine(*f.ListBox2).has_value());
    for (platform::ListBox* list : f.dayLists()) {
        list->setSelectedIndex(-1);
    }
    const std::vector<std::pair<const char*, std::function<void()>>> commands = {
        {"ListBox1DblClick", [&] { f.ListBox1DblClick(); }},
        {"ListBox2DblClick", [&] { f.ListBox2DblClick(); }},
        {"ListBox3DblClick", [&] { f.ListBox3DblClick(); }},
        {"ListBox4DblClick", [&] { f.ListBox4DblClick(); }},
        {"ListBox5DblClick", [&] { f.ListBox5DblClick(); }},
        {"Vyma1", [&] { f.PopupMenu3->chooseItem("Vyma1"); }},
        {"MenuItem1", [&] { f.PopupMenu4->chooseItem("MenuItem1"); }},
        {"MenuItem2", [&] { f.PopupMenu5->chooseItem("MenuItem2"); }},
        {"MenuItem3", [&] { f.PopupMenu6->chooseItem("MenuItem3"); }},
        {"Delete in ListBox1", [&] { QTest::keyClick(f.ListBox1, Qt::Key_Delete); }},
        {"Delete in ListBox2", [&] { QTest::keyClick(f.ListBox2, Qt::Key_Delete); }},
        {"Delete in ListBox3", [&] { QTest::keyClick(f.ListBox3, Qt::Key_Delete); }},
        {"Delete in ListBox4", [&] { QTest::keyClick(f.ListBox4, Qt::Key_Delete); }},
    };
    for (const auto& [name, command] : commands) {
        for (platform::ListBox* list : f.dayLists()) {
            ASSERT_EQ(list->selectedIndex(), -1) << name;
        }
        command();
        EXPECT_EQ(reminderFile(), before) << name;
        EXPECT_EQ(f.ListBox5->lineCount(), 4) << name;
        EXPECT_TRUE(editClosed(f)) << name;
        EXPECT_EQ(f.ListBox2->lineCount(), 1) << name;
        EXPECT_TRUE(messages_.texts.empty()) << name;
    }
}

// The line a search without result leaves is no reminder: no command acts on it.
TEST_F(DeleteReminder, TheNoResultLineIsLeftAlone) {
    TForm1& f = startWith({reminderLine(30, 4, "Zubár"), reminderLine(3, 5, "Kino")});
    const std::string before = reminderFile();
    f.BB13MouseMove();
    f.BB14->click();
    f.Edit2->setCaption(w("nič také"));
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    ASSERT_EQ(utf8Lines(*f.ListBox4), Lines{"Žiaden nález."});
    click(*f.ListBox4, 0);
    QTest::keyClick(f.ListBox4, Qt::Key_Delete);
    f.PopupMenu6->chooseItem("MenuItem3");

    EXPECT_EQ(reminderFile(), before);
    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{"Žiaden nález."});
    EXPECT_EQ(moduleState.searchState, SearchState::shown);
    EXPECT_TRUE(messages_.texts.empty());
}

// While the others list holds search results or a month, it keeps them after a delete, without
// the deleted reminder; the counts and the marks follow.
TEST_F(DeleteReminder, SearchResultsAndAListedMonthFollowTheDeletion) {
    TForm1& f = startWith({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino"),
                           reminderLine(3, 5, "Mamin sviatok"), reminderLine(9, 5, "Divadlo")});
    f.BB13MouseMove();
    f.BB14->click();
    f.Edit2->setCaption(w("mam"));
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    ASSERT_EQ(f.Panel13->caption(), "2");
    deleteWithKey(*f.ListBox4, "  3  5 Mamin");

    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino"),
                                      reminderLine(9, 5, "Divadlo")}));
    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{reminderLine(1, 5, "Mama")});
    EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::red);
    EXPECT_EQ(moduleState.searchState, SearchState::shown);
    EXPECT_EQ(f.Panel13->caption(), "1");
    EXPECT_EQ(f.Panel10->caption(), "1");
    EXPECT_EQ(checkedLines(*f.ListBox5), Lines{reminderLine(1, 5, "Mama")});
    EXPECT_EQ(utf8(f.Edit2->caption()), "mam");
    // The day lists themselves are rebuilt.
    EXPECT_EQ(utf8Lines(*f.ListBox3), Lines{dayLine(2, 5, "Kino", "Nedeľa")});
    f.BB4->click();

    // The month view.
    f.BB3->click();
    f.M->click();
    f.ComboBox2->setCaption("5");
    f.BB5->click();
    ASSERT_EQ(f.Panel13->caption(), "3");
    deleteWithKey(*f.ListBox4, "2.5.  Kino");
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama"), reminderLine(9, 5, "Divadlo")}));
    EXPECT_EQ(f.ListBox4->lines(), (Lines{w("1.5.  Mama"), w("9.5.  Divadlo")}));
    EXPECT_EQ(f.Panel13->caption(), "2");
    EXPECT_EQ(moduleState.monthViewMode, 1);
    EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::lightBlue);
}

// The file was changed by hand and the lists rebuilt before the window took the change in: the
// new line stands for no entry yet.
TEST_F(DeleteReminder, ALineWithoutAReminderDeletesNothingAndThenReachesItsNewEntry) {
    TForm1& f = startWith({reminderLine(1, 5, "Mama")});
    writeReminders({reminderLine(1, 5, "Ručne"), reminderLine(1, 5, "Mama")});
    f.BB13MouseMove();
    f.BB6->click();
    const std::string before = reminderFile();
    deleteWithKey(*f.ListBox2, "1.5.  Ručne");
    EXPECT_EQ(messages_.texts, Lines{noReminderMessage});
    EXPECT_EQ(reminderFile(), before);

    // The delete took the file in first: now each line reaches its own entry.
    EXPECT_EQ(utf8Lines(*f.ListBox5),
              (Lines{reminderLine(1, 5, "Mama"), reminderLine(1, 5, "Ručne")}));
    deleteWithKey(*f.ListBox2, "1.5.  Ručne");
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama")}));
    EXPECT_EQ(messages_.texts.size(), 1u);
}

// The file cannot be written: nothing is deleted, neither now nor by a later save, and Delete on
// the line, which is still listed, deletes its reminder once the file can be written.
TEST_F(DeleteReminder, ADeleteThatCannotBeSavedSaysWhyAndCanBeTriedAgain) {
    const Lines three = {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"),
                         reminderLine(3, 5, "Kino")};
    for (const Unsavable kind : unsavableKinds) {
        for (const bool anotherDeleteFirst : {false, true}) {
            SCOPED_TRACE(std::string(nameOf(kind)) +
                         (anotherDeleteFirst ? ", another delete first" : ", again at once"));
            TForm1& f = startWith(three);
            whileUnsavable(kind, [&] { deleteWithKey(*f.ListBox2, "1.5.  Mama"); });
            expectOneSaveFailure();
            EXPECT_EQ(reminderFile(), fileOf(three));
            EXPECT_EQ(utf8Lines(*f.ListBox5), three);
            EXPECT_EQ(f.Panel9->caption(), "3");
            EXPECT_EQ(utf8Lines(*f.ListBox2), Lines{dayLine(1, 5, "Mama", "Sobota")});

            Lines left = {reminderLine(2, 5, "Plyn"), reminderLine(3, 5, "Kino")};
            if (anotherDeleteFirst) {
                deleteWithKey(*f.ListBox4, "3.5.  Kino");
                EXPECT_EQ(reminderFile(),
                          fileOf({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn")}));
                left.pop_back();
                deleteWithKey(*f.ListBox2, "1.5.  Mama");
            } else {
                // The line is still selected.
                QTest::keyClick(f.ListBox2, Qt::Key_Delete);
            }
            EXPECT_EQ(messages_.texts.size(), 1u) << ::testing::PrintToString(messages_.texts);
            EXPECT_EQ(reminderFile(), fileOf(left));
            EXPECT_EQ(utf8Lines(*f.ListBox5), left);
            EXPECT_TRUE(f.ListBox2->lines().empty());
            messages_.texts.clear();
            form_.reset();
        }
    }
}

// A delete from the search results that cannot be saved leaves the results, their marks and
// their counts as they were.
TEST_F(DeleteReminder, ADeleteOfASearchResultThatCannotBeSavedKeepsTheResultsMarked) {
    TForm1& f = startWith({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino"),
                           reminderLine(3, 5, "Mamin sviatok")});
    f.BB13MouseMove();
    f.BB14->click();
    f.Edit2->setCaption(w("mam"));
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    const Lines found = {reminderLine(1, 5, "Mama"), reminderLine(3, 5, "Mamin sviatok")};
    ASSERT_EQ(checkedLines(*f.ListBox5), found);
    whileUnsavable(Unsavable::readOnlyFolder, [&] { deleteWithKey(*f.ListBox4, "  3  5 Mamin"); });
    expectOneSaveFailure();
    EXPECT_EQ(checkedLines(*f.ListBox5), found);
    EXPECT_EQ(moduleState.markedCount, 2);
    EXPECT_EQ(utf8Lines(*f.ListBox4), found);
    EXPECT_EQ(f.Panel13->caption(), "2");

    QTest::keyClick(f.ListBox4, Qt::Key_Delete);
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino")}));
    EXPECT_EQ(checkedLines(*f.ListBox5), Lines{reminderLine(1, 5, "Mama")});
    EXPECT_EQ(f.Panel13->caption(), "1");
}

} // namespace

/*
 * Drives the form through entering a new reminder: a command presets a date in ComboBox1 and
 * ComboBox2, the message goes into Edit1, and BB8 saves by click, by Enter or by merely receiving
 * the focus. A save must reach the file, the master list ListBox5 and the day lists together, and
 * it brings the view date back to today. A refused date changes only the entry boxes and their
 * counter, while a failed write leaves the file alone and keeps the entry waiting in the master
 * list. The tests build on that waiting entry: a later save must write it exactly once.
 */
#include "tests/window/EditingFixture.h"

#include "data/Calendar.h"
#include "data/Text.h"
#include "platform/controls/PopupMenu.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/window/DateBoxInput.h"

#include <QTest>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Two reminders that a new one must find its sorted place among; today is Friday 30.4.2004.
const Lines initialReminders = {reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár")};

// Adds the two-reminder start and the ways into the mode to the Editing fixture. Its helpers act
// through the form's own buttons, so each test depends on the same handlers as a user's clicks.
class NewReminder : public Editing {
protected:
    // Active, so that focus moves as it does for the user: Ulož saves on entry.
    TForm1& startWithReminders() {
        // The file has to exist before the form starts, because the tests expect its reminders in
        // the lists from the beginning.
        writeReminders(initialReminders);
        return startActive();
    }

    static void openWithButton(TForm1& f) {
        f.BB13MouseMove();
        f.BB7->click();
    }

    // Moves the view date as the user does, by the day-step buttons.
    static void stepDays(TForm1& f, int days) {
        f.BB13MouseMove();
        for (; days > 0; --days) {
            f.BB2->click();
        }
        for (; days < 0; ++days) {
            f.BB1->click();
        }
    }

    // True only if all nine controls are visible. False therefore means that at least one is
    // hidden, not that the mode has been fully cleared away; the Escape test adds its own check of
    // each control for that.
    static bool modeOpen(const TForm1& f) {
        for (const QWidget* control :
             std::initializer_list<const QWidget*>{f.Edit1, f.Panel8, f.Panel11, f.BB8, f.BB9,
                                                   f.Panel5, f.Panel6, f.ComboBox1, f.ComboBox2}) {
            if (!control->isVisible()) {
                return false;
            }
        }
        return true;
    }
};

// Each command that opens the mode, with the date it presets, saved from the message box.
TEST_F(NewReminder, EachCommandSavesItsDateAndTheListsShowTodayAgain) {
    // The preset date counts from the view date, the target list from today. Vlo1 takes the view
    // date, Vlo2 the next day and Vlo3 the day after that; Insert in ListBox2 takes the next day.
    // Three steps from 30.4. give 3.5., so Insert presets 4.5., which is four days after today and
    // so lands in list 3. Vlo3 after two steps back goes from 28.4. to 30.4. and lands in list 0.
    const struct {
        const char* command;
        int viewSteps;
        std::function<void(TForm1&)> open;
        int day, month;
        const char* message;
        Lines file;
        int list; // index into dayLists()
        const char* weekday;
    } cases[] = {
        // The boxes keep the start-up date; the view date has moved on.
        {"Napíš nový odkaz",
         2,
         [](TForm1& f) { openWithButton(f); },
         30,
         4,
         "Ďakovať Ľubke",
         {reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár"),
          reminderLine(30, 4, "Ďakovať Ľubke")},
         0,
         "Piatok"},
        {"Vlož (D)",
         2,
         [](TForm1& f) { f.PopupMenu3->chooseItem("Vlo1"); },
         2,
         5,
         "Čučoriedky",
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Čučoriedky"),
          reminderLine(15, 4, "Zubár")},
         2,
         "Nedeľa"},
        {"Vlož (Z)",
         2,
         [](TForm1& f) { f.PopupMenu4->chooseItem("Vlo2"); },
         3,
         5,
         "Šípky",
         {reminderLine(1, 5, "Mama"), reminderLine(3, 5, "Šípky"), reminderLine(15, 4, "Zubár")},
         3,
         "Pondelok"},
        {"Vlož (P)",
         -2,
         [](TForm1& f) { f.PopupMenu5->chooseItem("Vlo3"); },
         30,
         4,
         "Ôsmy",
         {reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár"), reminderLine(30, 4, "Ôsmy")},
         0,
         "Piatok"},
        {"Insert v Zajtra",
         3,
         [](TForm1& f) { QTest::keyClick(f.ListBox2, Qt::Key_Insert); },
         4,
         5,
         "Ťava",
         {reminderLine(1, 5, "Mama"), reminderLine(4, 5, "Ťava"), reminderLine(15, 4, "Zubár")},
         3,
         "Utorok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        TForm1& f = startWithReminders();
        stepDays(f, c.viewSteps);
        // Makes sure the steps really moved the view date; otherwise finding today there after the
        // save would show nothing.
        ASSERT_NE(moduleState.viewDate, encodeDate(2004, 4, 30));
        c.open(f);

        ASSERT_TRUE(modeOpen(f));
        EXPECT_EQ(f.ComboBox1->caption(), std::to_string(c.day));
        EXPECT_EQ(f.ComboBox2->caption(), std::to_string(c.month));
        EXPECT_EQ(f.Edit1->caption(), "");
        EXPECT_FALSE(f.Panel1->isVisible());
        f.Edit1->setFocus();
        type(f.Edit1, c.message);
        f.BB8->click();

        EXPECT_EQ(reminderFile(), fileOf(c.file));
        // The master list must match the file line for line, with the new entry in its sorted
        // place rather than at the end.
        EXPECT_EQ(utf8Lines(*f.ListBox5), c.file);
        // The new entry has a tag of its own.
        const std::vector<platform::LineTag> tags = f.ListBox5->tags();
        const std::set<platform::LineTag> distinct(tags.begin(), tags.end());
        // Two initial reminders and the new one need three different tags. A shared tag or noTag
        // would leave an entry that cannot be told from another.
        EXPECT_EQ(distinct.size(), 3u);
        EXPECT_EQ(distinct.count(platform::noTag), 0u);
        const Lines expected = {dayLine(c.day, c.month, c.message, c.weekday)};
        // The target list must hold the new line and nothing else, which also shows that 15.4.,
        // already past, is not listed among the later days. The other lists may hold reminders
        // such as Mama, so there only the absence of the new line is checked.
        for (int list = 0; list < 4; ++list) {
            const Lines shown = utf8Lines(*f.dayLists()[list]);
            if (list == c.list) {
                EXPECT_EQ(shown, expected);
            } else {
                EXPECT_EQ(std::count(shown.begin(), shown.end(), expected[0]), 0) << list;
            }
        }
        // Today is the view date again, shown as at start-up.
        EXPECT_EQ(moduleState.viewFields(), (CalendarDate{2004, 4, 30}));
        EXPECT_EQ(moduleState.viewDate, encodeDate(2004, 4, 30));
        EXPECT_EQ(moduleState.leapYear, 1);
        EXPECT_EQ(f.Panel2->caption(), "30.04.2004");
        EXPECT_EQ(f.Panel4->caption(), "Piatok");
        // A save restarts the title, and the restart value is the number of lines in today's list,
        // not 0.
        EXPECT_EQ(moduleState.titleCursor, static_cast<float>(f.ListBox1->lineCount()));
        // The mode stays open for the next reminder of the same date.
        EXPECT_TRUE(modeOpen(f));
        EXPECT_EQ(f.ComboBox1->caption(), std::to_string(c.day));
        EXPECT_EQ(f.ComboBox2->caption(), std::to_string(c.month));
        EXPECT_EQ(f.Edit1->caption(), "");
        EXPECT_EQ(f.Panel11->caption(), "55");
        // The save emptied Edit1, and with no message there is nothing to save. The date boxes
        // keep their values, so a second reminder for that date needs only its text.
        EXPECT_FALSE(f.BB8->isEnabled());
        EXPECT_EQ(f.focusWidget(), f.Edit1->lineEdit());
        EXPECT_TRUE(messages_.texts.empty());
        form_.reset();
    }
}

TEST_F(NewReminder, OpeningEndsTheOtherModesAndTakesTheBottomStrip) {
    writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(5, 5, "Kino")});
    TForm1& f = startActive();
    // A month view inside date entry, and search results in the others list.
    f.BB13MouseMove();
    f.BB3->click();
    f.M->click();
    // The search state is set by hand instead of by running a search, so the counts, the checked
    // line and the red list together stand for results on show. Opening the mode has to undo each
    // of them.
    moduleState.searchState = SearchState::shown;
    moduleState.markedCount = 1;
    moduleState.foundCount = 1;
    f.ListBox5->setChecked(0, true);
    f.ListBox4->addLine(w("  5  5 Kino"));
    f.ListBox4->setFontColor(platform::colors::red);
    f.Panel13->setCaption("1");
    // A value that no restart would give, since a restart uses a whole number of lines. Finding
    // 0.5 afterwards shows that opening the mode leaves the title running.
    moduleState.titleCursor = 0.5f;
    f.BB13MouseMove();
    f.BB7->click();

    EXPECT_EQ(moduleState.monthViewMode, 0);
    EXPECT_EQ(moduleState.dateEntryMode, 0);
    EXPECT_EQ(moduleState.editMode, 0);
    EXPECT_EQ(moduleState.searchState, SearchState::off);
    EXPECT_EQ(moduleState.markedCount, 0);
    EXPECT_EQ(moduleState.foundCount, 0);
    EXPECT_FALSE(f.ListBox5->checked(0));
    EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::silver);
    // The lists of the view date again, the others list included; the title goes on.
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(30, 4, "Zubár", "Piatok")});
    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{dayLine(5, 5, "Kino", "Streda")});
    EXPECT_EQ(moduleState.titleCursor, 0.5f);
    EXPECT_EQ(f.Panel13->caption(), "1");

    EXPECT_TRUE(modeOpen(f));
    EXPECT_EQ(f.Panel11->caption(), "55");
    expectVisible({f.M, f.Panel14, f.Panel7, f.Panel13, f.Edit2, f.Label12, f.ComboBox3, f.BB,
                   f.BB1, f.BB2, f.BB3, f.BB6, f.BB7, f.BB4, f.BB5, f.BB11, f.BB14, f.Panel1},
                  false);
    // With both roles off, Enter and Esc are free for the mode: Enter saves and Esc closes the
    // mode, not the window. The Escape test checks that both roles come back.
    EXPECT_FALSE(f.BB->defaultRole());
    EXPECT_FALSE(f.BB->cancelRole());
    expectMouseMove({f.ListBox4, f.Panel2, f.Panel3, f.Panel4}, "ListBox1MouseMove");
    expectMouseMove({f.BitBtn1, f.BitBtn2, f.BitBtn3}, "ListBox5MouseMove");
    EXPECT_EQ(f.Panel16->onMouseMove.name, "ListBox6MouseMove");
    // Opened by BB7, the mode starts in the day box, as the date may still need changing. Opened
    // by Insert, which has just preset the date from the list, it starts in the message box
    // instead.
    EXPECT_EQ(f.focusWidget(), f.ComboBox1);
}

TEST_F(NewReminder, OpeningEndsASearchThatAnEditOfItsResultsHeld) {
    writeReminders({reminderLine(5, 5, "Kino")});
    TForm1& f = startActive();
    // Held together with editMode 1 is the state in which a result of a search is being edited.
    // Opening must end both at once, or the made-up result line would stay in ListBox4 in place of
    // the day's own reminders.
    moduleState.searchState = SearchState::held;
    moduleState.editMode = 1;
    f.ListBox4->clearLines();
    f.ListBox4->addLine(w("  9  9 Výsledok"));
    f.ListBox4->setFontColor(platform::colors::red);
    f.PopupMenu3->chooseItem("Vlo1");

    EXPECT_EQ(moduleState.searchState, SearchState::off);
    EXPECT_EQ(moduleState.editMode, 0);
    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{dayLine(5, 5, "Kino", "Streda")});
    EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::silver);
}

TEST_F(NewReminder, ARefusedDateAnswersInTheBoxesAndChangesNothingElse) {
    // Covers day 31 in each month of 30 days, 30 February in a leap year, values just outside the
    // ranges, a blank box on either side, and the "?" that a refusal itself writes, so that an
    // uncorrected refusal is refused again.
    const struct {
        const char *day, *month;
    } cases[] = {
        {"31", "4"}, {"31", "6"}, {"31", "9"}, {"31", "11"}, {"30", "2"}, {"0", "5"},
        {"32", "1"}, {"5", "0"},  {"5", "13"}, {"", "5"},    {"7", ""},   {"?", "?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.day + "\" \"" + c.month + "\"");
        TForm1& f = startWithReminders();
        // Puts the view date on 1.5., away from today. A refusal that wrongly went back to today,
        // as a save does, would then show in the comparison with the earlier state.
        stepDays(f, 1);
        openWithButton(f);
        // The month goes in before the day. A change of month pulls a day that month lacks back to
        // its last one, so 31 typed first would become 30 for month 4 and the date would be
        // accepted.
        typeInto(*f.ComboBox2, c.month);
        typeInto(*f.ComboBox1, c.day);
        f.Edit1->setFocus();
        type(f.Edit1, "Narodeniny");
        const ModuleState before = moduleState;
        const Lines today = utf8Lines(*f.ListBox1);
        const Lines master = utf8Lines(*f.ListBox5);
        f.BB8->click();

        EXPECT_EQ(f.ComboBox1->caption(), "?");
        EXPECT_EQ(f.ComboBox2->caption(), "?");
        EXPECT_EQ(f.Edit1->caption(), "Somarina!!!");
        // The answer goes through the same counter as typed text: "Somarina!!!" has 11 characters,
        // and 55 - 11 leaves 44. As the box is not empty, BB8 stays enabled.
        EXPECT_EQ(f.Panel11->caption(), "44");
        EXPECT_TRUE(f.BB8->isEnabled());
        EXPECT_EQ(reminderFile(), fileOf(initialReminders));
        EXPECT_EQ(utf8Lines(*f.ListBox5), master);
        EXPECT_EQ(utf8Lines(*f.ListBox1), today);
        EXPECT_EQ(moduleState.viewFields(), before.viewFields());
        EXPECT_EQ(moduleState.viewDate, before.viewDate);
        EXPECT_EQ(moduleState.leapYear, before.leapYear);
        EXPECT_EQ(moduleState.titleCursor, before.titleCursor);
        EXPECT_TRUE(modeOpen(f));
        EXPECT_TRUE(messages_.texts.empty());
        form_.reset();
    }
}

TEST_F(NewReminder, AfterARefusalCorrectedBoxesSaveTheRefusalsText) {
    TForm1& f = startWithReminders();
    f.PopupMenu3->chooseItem("Vlo1");
    // The month first: a change of the month pulls a day it lacks back to its last day.
    typeInto(*f.ComboBox2, "4");
    typeInto(*f.ComboBox1, "31");
    type(f.Edit1, "Zmizne");
    f.BB8->click();
    ASSERT_EQ(f.Edit1->caption(), "Somarina!!!");

    // The refusal has overwritten "Zmizne", so the answer is now the message, and correcting only
    // the date saves it as it stands. "05" is read as 5 and written like any other day 5.
    typeInto(*f.ComboBox2, "5");
    typeInto(*f.ComboBox1, "05");
    f.BB8->click();
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama"), reminderLine(5, 5, "Somarina!!!"),
                                      reminderLine(15, 4, "Zubár")}));
}

TEST_F(NewReminder, ABlankMessageIsAReminderToo) {
    TForm1& f = startActive();
    f.PopupMenu3->chooseItem("Vlo1");
    // Only an empty box counts as no message. Three blanks enable BB8 and must reach the file
    // untrimmed.
    type(f.Edit1, "   ");
    EXPECT_TRUE(f.BB8->isEnabled());
    f.BB8->click();
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(30, 4, "   ")}));
}

TEST_F(NewReminder, TheCounterShowsTheFreeCharactersAndTheBoxRefusesWhatCannotBeSaved) {
    TForm1& f = startActive();
    f.PopupMenu3->chooseItem("Vlo1");
    EXPECT_EQ(f.Panel11->caption(), "55");
    EXPECT_FALSE(f.BB8->isEnabled());

    type(f.Edit1, "Ľ");
    EXPECT_EQ(f.Panel11->caption(), "54");
    EXPECT_TRUE(f.BB8->isEnabled());
    // Of the six characters typed, only a, € and b are taken; the Cyrillic, the Greek and the
    // emoji are dropped one by one without stopping the rest. The box then holds 4 characters, and
    // 55 - 4 gives 51.
    type(f.Edit1, "ЖaΩ€😀b");
    EXPECT_EQ(utf8(f.Edit1->caption()), "Ľa€b");
    EXPECT_EQ(f.Panel11->caption(), "51");

    type(f.Edit1, std::string(51, 'x').c_str());
    EXPECT_EQ(f.Panel11->caption(), "0");
    // At 0 free characters a further key is ignored: it neither replaces the last x nor drives the
    // counter below 0.
    type(f.Edit1, "y");
    // The limit counts characters, not UTF-8 bytes. The same text would take 58 bytes in UTF-8,
    // since Ľ needs two and € needs three.
    EXPECT_EQ(f.Edit1->caption().size(), 55u);
    EXPECT_EQ(f.Edit1->caption().back(), 'x');
    EXPECT_EQ(f.Panel11->caption(), "0");

    QTest::keyClick(f.Edit1, Qt::Key_Backspace);
    EXPECT_EQ(f.Panel11->caption(), "1");
    f.Edit1->selectAll();
    QTest::keyClick(f.Edit1, Qt::Key_Delete);
    EXPECT_EQ(f.Panel11->caption(), "55");
    EXPECT_FALSE(f.BB8->isEnabled());
}

// BB7 opens the mode over whatever the boxes were left holding.
TEST_F(NewReminder, ReopeningShowsWhatWasLeftAndCountsIt) {
    TForm1& f = startWithReminders();
    // From the view date 30.4. this presets the next day, 1.5. Those values, not a fresh preset,
    // are what BB7 must show later.
    f.PopupMenu4->chooseItem("Vlo2");
    type(f.Edit1, "Rozpísané");
    f.BB9->click();
    ASSERT_FALSE(modeOpen(f));
    openWithButton(f);
    EXPECT_EQ(f.ComboBox1->caption(), "1");
    EXPECT_EQ(f.ComboBox2->caption(), "5");
    EXPECT_EQ(utf8(f.Edit1->caption()), "Rozpísané");
    // "Rozpísané" has 9 characters, so 46 remain. The counter and BB8 must follow the text left in
    // the box, not start again at 55 and disabled.
    EXPECT_EQ(f.Panel11->caption(), "46");
    EXPECT_TRUE(f.BB8->isEnabled());

    // June has no 31st, so the save is refused, and closing then leaves the refusal's own texts in
    // the boxes. Reopening must show these just as it showed the unfinished message.
    typeInto(*f.ComboBox2, "6");
    typeInto(*f.ComboBox1, "31");
    f.BB8->click();
    f.BB9->click();
    openWithButton(f);
    EXPECT_EQ(f.ComboBox1->caption(), "?");
    EXPECT_EQ(f.ComboBox2->caption(), "?");
    EXPECT_EQ(f.Edit1->caption(), "Somarina!!!");
    EXPECT_EQ(f.Panel11->caption(), "44");
    EXPECT_EQ(reminderFile(), fileOf(initialReminders));
}

TEST_F(NewReminder, TabRunsThroughTheBoxesAndOntoUlozWhichSavesOnce) {
    TForm1& f = startWithReminders();
    openWithButton(f);
    ASSERT_EQ(f.focusWidget(), f.ComboBox1);
    QTest::keyClick(f.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.focusWidget(), f.ComboBox2);
    QTest::keyClick(f.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.focusWidget(), f.Edit1->lineEdit());
    // With no message Ulož cannot take the focus, so Tab goes on to Zruš.
    QTest::keyClick(f.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(f.focusWidget(), f.BB9);
    EXPECT_EQ(reminderFile(), fileOf(initialReminders));

    // BB8 is still disabled, so going back passes over it too and returns to the message box
    // without a save.
    QTest::keyClick(f.focusWidget(), Qt::Key_Backtab);
    ASSERT_EQ(f.focusWidget(), f.Edit1->lineEdit());
    type(f.Edit1, "Tab");
    // With a message present BB8 can take the focus, and taking it is the save. The focus then
    // returns to the emptied message box, so the Tab never comes to rest on BB8 or goes on to BB9.
    QTest::keyClick(f.Edit1, Qt::Key_Tab);
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár"),
                                      reminderLine(30, 4, "Tab")}));
    EXPECT_EQ(f.focusWidget(), f.Edit1->lineEdit());
    EXPECT_FALSE(f.BB8->isEnabled());

    // Back from Zruš onto Ulož saves as well.
    type(f.Edit1, "Späť");
    // Placed on BB9 directly, because reaching it by Tab would enter BB8 on the way and save
    // before the Backtab under test.
    f.BB9->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(f.BB9, Qt::Key_Backtab);
    // Both entries fall on 30.4., so the text decides their order: "Späť" comes before the older
    // "Tab".
    EXPECT_EQ(utf8Lines(*f.ListBox5),
              (Lines{reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár"),
                     reminderLine(30, 4, "Späť"), reminderLine(30, 4, "Tab")}));
    EXPECT_EQ(f.focusWidget(), f.Edit1->lineEdit());
}

TEST_F(NewReminder, AMousePressThatFocusesAndClicksUlozSavesOnce) {
    TForm1& f = startWithReminders();
    f.PopupMenu3->chooseItem("Vlo1");
    type(f.Edit1, "Klik");
    // The press gives BB8 the focus, which saves, and the release then completes a click, which
    // would save too. One line in the file shows that the second attempt adds nothing.
    QTest::mouseClick(f.BB8, Qt::LeftButton);
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár"),
                                      reminderLine(30, 4, "Klik")}));
    EXPECT_EQ(f.focusWidget(), f.Edit1->lineEdit());

    // A refused date is refused by the press and again by the click, with the same answer.
    typeInto(*f.ComboBox2, "2");
    typeInto(*f.ComboBox1, "31");
    type(f.Edit1, "Nie");
    QTest::mouseClick(f.BB8, Qt::LeftButton);
    EXPECT_EQ(f.ComboBox1->caption(), "?");
    EXPECT_EQ(f.Edit1->caption(), "Somarina!!!");
    // Two initial reminders and "Klik"; neither of the two refusals has left a line in the master
    // list.
    EXPECT_EQ(f.ListBox5->lineCount(), 3);
}

TEST_F(NewReminder, EnterSavesFromAnyBoxWhileThereIsAMessage) {
    TForm1& f = startWithReminders();
    f.PopupMenu3->chooseItem("Vlo1");
    // With an empty message Enter must do nothing at all: no save, no closed mode, and no closed
    // window either.
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(reminderFile(), fileOf(initialReminders));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(modeOpen(f));

    type(f.Edit1, "Enter");
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    type(f.Edit1, "Deň");
    // Enter pressed in the day box saves the text waiting in Edit1. The date is still 30.4. from
    // the save before, as the mode stays open with its boxes unchanged.
    f.ComboBox1->setFocus();
    QTest::keyClick(f.ComboBox1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár"),
                                      reminderLine(30, 4, "Deň"), reminderLine(30, 4, "Enter")}));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(modeOpen(f));
}

TEST_F(NewReminder, EscapeClosesTheModeWithoutSavingAndGivesTheKeysBackToKoniec) {
    TForm1& f = startWithReminders();
    stepDays(f, 1);
    // Opened over date entry, which had pointed the right column's buttons elsewhere.
    f.BB3->click();
    f.BB7->click();
    ASSERT_TRUE(modeOpen(f));
    ASSERT_EQ(moduleState.dateEntryMode, 0);
    f.Edit1->setFocus();
    type(f.Edit1, "Zrušené");
    const ModuleState before = moduleState;
    QTest::keyClick(f.Edit1, Qt::Key_Escape);

    EXPECT_FALSE(modeOpen(f));
    // Checks each control by itself, because modeOpen would already be false with a single one
    // hidden.
    expectVisible({f.ComboBox1, f.ComboBox2, f.Panel7, f.ComboBox3, f.BB8, f.BB9, f.Panel5,
                   f.Panel6, f.Panel8, f.Panel11, f.Edit1},
                  false);
    EXPECT_TRUE(f.Panel1->isVisible());
    EXPECT_TRUE(f.BB->isVisible());
    EXPECT_TRUE(f.BB->defaultRole());
    EXPECT_TRUE(f.BB->cancelRole());
    expectMouseMove({f.BB, f.BitBtn1, f.BitBtn2, f.BitBtn3}, "BB10MouseMove");
    EXPECT_EQ(f.Panel16->onMouseMove.name, "Panel15MouseMove");
    EXPECT_EQ(f.ListBox4->onMouseMove.name, "ListBox1MouseMove");
    EXPECT_EQ(reminderFile(), fileOf(initialReminders));
    // Cancelling keeps the view date on 1.5., where the step had put it; only a save returns to
    // today.
    EXPECT_EQ(moduleState.viewFields(), before.viewFields());
    EXPECT_EQ(moduleState.viewDate, before.viewDate);
    EXPECT_EQ(utf8(f.Edit1->caption()), "Zrušené");
    EXPECT_EQ(f.ComboBox1->caption(), "30");

    // The first Esc closed the mode and the second closes the window, which shows that the cancel
    // role was really handed back.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible()); // Esc is the exit button's again
}

TEST_F(NewReminder, InsertOpensTheModeOnlyInTheFirstThreeLists) {
    const struct {
        int list;
        bool opens;
        int day, month;
    } cases[] = {{0, true, 31, 1}, {1, true, 1, 2}, {2, true, 2, 2}, {3, false, 0, 0}};
    // The last day of January makes the offsets cross a month end: list 0 gives 31.1., list 1
    // gives 1.2. and list 2 gives 2.2. The fourth list stands for no single date, so Insert has
    // none to preset there and the zeros in its row are not read.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        // The date must be set before the form starts, since the lists and the presets are worked
        // out from it.
        setToday(2005, 1, 31);
        TForm1& f = startActive();
        QTest::keyClick(f.dayLists()[c.list], Qt::Key_Insert);
        EXPECT_EQ(modeOpen(f), c.opens);
        if (c.opens) {
            EXPECT_EQ(f.ComboBox1->caption(), std::to_string(c.day));
            EXPECT_EQ(f.ComboBox2->caption(), std::to_string(c.month));
            EXPECT_EQ(f.focusWidget(), f.Edit1->lineEdit());
        }
        form_.reset();
    }
}

TEST_F(NewReminder, AnyKeyInTheTodayListRestartsTheTitleButNotInTheOthers) {
    writeReminders({reminderLine(30, 4, "Prvý"), reminderLine(30, 4, "Druhý"),
                    reminderLine(1, 5, "Tretí"), reminderLine(1, 5, "Štvrtý")});
    TForm1& f = startActive();
    for (platform::ListBox* list : {f.ListBox1, f.ListBox2}) {
        // Both lists hold two lines, so a restart from either would give 2. Only a key in ListBox1
        // may cause it; ListBox2 must leave the 0.25 alone.
        moduleState.titleCursor = 0.25f;
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(moduleState.titleCursor, list == f.ListBox1 ? 2.0f : 0.25f)
            << list->objectName().toStdString();
    }
}

// The file cannot be written. What the user saves next, the same reminder or a corrected one, is
// the one reminder that reaches the file.
TEST_F(NewReminder, AFailedSaveSaysWhyAndKeepsTheFileTheMessageAndTheLists) {
    // The three rows retry the same message, a changed message on the same date, and a changed
    // message on another date. In each the line that failed must not remain beside the new one, so
    // the file ends with three reminders, not four.
    const struct {
        const char* retried;
        const char* day; // nullptr: the box as it was
        const char* month;
        Lines file;
    } cases[] = {
        {"Plný disk",
         nullptr,
         nullptr,
         {reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár"),
          reminderLine(30, 4, "Plný disk")}},
        {"Opravené",
         nullptr,
         nullptr,
         {reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár"),
          reminderLine(30, 4, "Opravené")}},
        {"Opravené",
         "3",
         "5",
         {reminderLine(1, 5, "Mama"), reminderLine(3, 5, "Opravené"),
          reminderLine(15, 4, "Zubár")}},
    };
    for (const Unsavable kind : unsavableKinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(kind)) + ", then " + c.retried + " on " +
                         (c.day ? c.day : "the same day"));
            TForm1& f = startWithReminders();
            // One step back puts the view date on 29.4., so Insert in ListBox2 presets 30.4. A
            // failure must keep that view date, while the later success moves it to today.
            stepDays(f, -1);
            QTest::keyClick(f.ListBox2, Qt::Key_Insert);
            type(f.Edit1, "Plný disk");
            std::vector<Lines> shown;
            for (const platform::ListBox* list : f.dayLists()) {
                shown.push_back(utf8Lines(*list));
            }
            ASSERT_EQ(shown[2], Lines{dayLine(1, 5, "Mama", "Sobota")});
            const ModuleState before = moduleState;
            // Saving is blocked only while this call runs. The retry further down meets a file
            // that can be written again.
            whileUnsavable(kind, [&] { QTest::keyClick(f.Edit1, Qt::Key_Return); });

            expectOneSaveFailure();
            EXPECT_EQ(reminderFile(), fileOf(initialReminders));
            // Exactly two entries may be in the folder after the failure; a third would be a
            // leftover of the attempted write.
            EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path() / "DATA"),
                                    std::filesystem::directory_iterator()),
                      2)
                << "a temporary file was left behind";
            // Not saved: the entry waits in the master list for the next save, and its message
            // in its box.
            EXPECT_EQ(utf8Lines(*f.ListBox5),
                      (Lines{reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár"),
                             reminderLine(30, 4, "Plný disk")}));
            EXPECT_EQ(utf8(f.Edit1->caption()), "Plný disk");
            EXPECT_TRUE(f.BB8->isEnabled());
            for (int list = 0; list < 4; ++list) {
                // The day lists must not show the unsaved reminder, although the master list
                // already holds it.
                EXPECT_EQ(utf8Lines(*f.dayLists()[list]), shown[list]) << list;
            }
            EXPECT_EQ(moduleState.viewDate, before.viewDate);
            EXPECT_EQ(f.Panel2->caption(), "29.4.2004");
            EXPECT_TRUE(modeOpen(f));

            // A null day leaves both boxes at 30.4.; otherwise the month is typed first, for the
            // same reason as in the refused dates.
            if (c.day) {
                typeInto(*f.ComboBox2, c.month);
                typeInto(*f.ComboBox1, c.day);
            }
            f.Edit1->setFocus();
            // The failed message is still in the box, so without the selection the retry would be
            // appended to it.
            f.Edit1->selectAll();
            type(f.Edit1, c.retried);
            QTest::keyClick(f.Edit1, Qt::Key_Return);
            // Still the one message from the failure: the retry succeeds silently.
            EXPECT_EQ(messages_.texts.size(), 1u);
            EXPECT_EQ(reminderFile(), fileOf(c.file));
            EXPECT_EQ(utf8Lines(*f.ListBox5), c.file);
            EXPECT_EQ(moduleState.viewDate, encodeDate(2004, 4, 30));
            EXPECT_EQ(f.Edit1->caption(), "");
            messages_.texts.clear();
            form_.reset();
        }
    }
}

// A reminder whose save failed waits in the master list: the next save that succeeds, whatever
// the user saves then, writes it too, and from then on it is a saved reminder like any other.
TEST_F(NewReminder, AReminderThatCouldNotBeSavedWaitsForTheNextSaveThatSucceeds) {
    // In each row a different later action does the saving, and "Nový" must go into the file with
    // it although the action concerns another reminder.
    const struct {
        const char* next;
        std::function<void(TForm1&)> act;
        Lines file;
    } cases[] = {
        {"Zruš, then a delete",
         [](TForm1& f) {
             QTest::keyClick(f.Edit1, Qt::Key_Escape);
             deleteWithKey(*f.ListBox2, "1.5.  Mama");
         },
         {reminderLine(15, 4, "Zubár"), reminderLine(30, 4, "Nový")}},
        {"an edit of another reminder",
         [](TForm1& f) {
             open(*f.ListBox2, "1.5.  Mama");
             appendAndSave(f, " a otec");
         },
         {reminderLine(1, 5, "Mama a otec"), reminderLine(15, 4, "Zubár"),
          reminderLine(30, 4, "Nový")}},
        {"a change by hand, then a delete",
         [this](TForm1& f) {
             // Rewrites the file behind the running form. The next save must bring three changes
             // together: keep "Ručne" from the file, drop "Mama" and add the waiting "Nový". It
             // also writes 3.5. ahead of 15.4., though the file had them the other way round.
             writeReminders({reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár"),
                             reminderLine(3, 5, "Ručne")});
             deleteWithKey(*f.ListBox2, "1.5.  Mama");
         },
         {reminderLine(3, 5, "Ručne"), reminderLine(15, 4, "Zubár"), reminderLine(30, 4, "Nový")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        TForm1& f = startWithReminders();
        f.PopupMenu3->chooseItem("Vlo1");
        type(f.Edit1, "Nový");
        whileUnsavable(Unsavable::readOnlyFolder,
                       [&] { QTest::keyClick(f.Edit1, Qt::Key_Return); });
        expectOneSaveFailure();

        c.act(f);
        EXPECT_EQ(messages_.texts.size(), 1u);
        EXPECT_EQ(reminderFile(), fileOf(c.file));
        // File and master list must agree again, so nothing is left waiting after the successful
        // save.
        EXPECT_EQ(reminderFile(), fileOf(utf8Lines(*f.ListBox5)));
        EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(30, 4, "Nový", "Piatok")});

        // Saved now: Ulož with the message the box kept adds a reminder of its own, and leaves
        // the saved one as it is.
        openWithButton(f);
        EXPECT_EQ(utf8(f.Edit1->caption()), "Nový");
        f.Edit1->setFocus();
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        const Lines master = f.ListBox5->lines().toVector();
        // Two equal lines are right here. Once saved, "Nový" is no longer the waiting entry that a
        // retry replaces, so saving the same text again makes a second reminder.
        EXPECT_EQ(std::count(master.begin(), master.end(), w(reminderLine(30, 4, "Nový"))), 2);
        messages_.texts.clear();
        form_.reset();
    }
}

// A press on Ulož both focuses and clicks it, and with the file unwritable both try to save:
// still the line goes into the master list once.
TEST_F(NewReminder, APressOnUlozThatCannotSaveAddsTheLineOnce) {
    TForm1& f = startWithReminders();
    f.PopupMenu3->chooseItem("Vlo1");
    type(f.Edit1, "Raz");
    {
        // The limit lasts to the end of this block, so the press after it can write the file.
        FileSizeLimit full(1);
        QTest::mouseClick(f.BB8, Qt::LeftButton);
    }
    // Checks only that a failure was reported, not how often, since focus and click may each try
    // the save.
    EXPECT_FALSE(messages_.texts.empty());
    EXPECT_EQ(reminderFile(), fileOf(initialReminders));
    EXPECT_EQ(utf8Lines(*f.ListBox5),
              (Lines{reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár"),
                     reminderLine(30, 4, "Raz")}));
    // The text is still in Edit1 and its line in the master list. This press has to write that
    // line, not add a second "Raz".
    QTest::mouseClick(f.BB8, Qt::LeftButton);
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama"), reminderLine(15, 4, "Zubár"),
                                      reminderLine(30, 4, "Raz")}));
}

} // namespace

/*
 * Drives the window's day steps by clicking its buttons: BB2 goes one day forward, BB1 one day
 * back, BB6 returns to the clock's date, and BB4 leaves date entry and the modes. The tests set
 * the clock and the reminders they need before startWithButtons(), then compare the captions, the
 * day lists and the shared moduleState with what the click should leave. Modes such as search and
 * edit are set directly in moduleState instead of being entered through the window. Tests that
 * loop over cases reset form_ at the end of each pass, so the next one begins with a new window.
 */
#include "tests/window/WindowFixture.h"

#include "data/Calendar.h"
#include "data/Text.h"
#include "tests/window/DateBoxInput.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class DayStepping : public WindowFixture {};

TEST_F(DayStepping, StepsTheViewDateAndRebuildsTheLists) {
    // The fixture's day is 30 April 2004. Seen from 1 May, Mama belongs to the day itself, Plyn to
    // the next day, Kino to the one after and Servis to ListBox4, while the two April reminders
    // are past and must appear nowhere. They are written out of date order.
    writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama"),
                    reminderLine(2, 5, "Plyn"), reminderLine(3, 5, "Kino"),
                    reminderLine(6, 5, "Servis"), reminderLine(29, 4, "Banka")});
    TForm1& f = startWithButtons();

    f.BB2->click();
    EXPECT_EQ(f.Panel2->caption(), "1.5.2004");
    EXPECT_EQ(f.Panel4->caption(), "Sobota");
    // The view date is held twice, as day, month and year and as one encoded value, so a step has
    // to move both forms together.
    EXPECT_EQ(moduleState.viewDay, 1);
    EXPECT_EQ(moduleState.viewMonth, 5);
    EXPECT_EQ(moduleState.viewYear, 2004);
    EXPECT_EQ(moduleState.viewDate, encodeDate(2004, 5, 1));
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(1, 5, "Mama", "Sobota")});
    EXPECT_EQ(utf8Lines(*f.ListBox2), Lines{dayLine(2, 5, "Plyn", "Nedeľa")});
    EXPECT_EQ(utf8Lines(*f.ListBox3), Lines{dayLine(3, 5, "Kino", "Pondelok")});
    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{dayLine(6, 5, "Servis", "Štvrtok")});
    EXPECT_EQ(moduleState.titleCursor, 1.0f);

    // The first click recrosses the month end to 30 April, the second reaches 29 April, a day
    // before the start.
    f.BB1->click();
    f.BB1->click();
    EXPECT_EQ(f.Panel2->caption(), "29.4.2004");
    // Names with accented letters are converted with utf8() before they meet the UTF-8 literals
    // here; a plain ASCII name such as "Sobota" compares equal without it.
    EXPECT_EQ(utf8(f.Panel4->caption()), "Štvrtok");
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(29, 4, "Banka", "Štvrtok")});
    EXPECT_EQ(utf8Lines(*f.ListBox2), Lines{dayLine(30, 4, "Zubár", "Piatok")});
    EXPECT_EQ(utf8Lines(*f.ListBox3), Lines{dayLine(1, 5, "Mama", "Sobota")});
    // Servis is missing on purpose: 6 May was five days ahead of 1 May, but it is seven days ahead
    // of 29 April and is not expected in the list from there.
    EXPECT_EQ(utf8Lines(*f.ListBox4),
              (Lines{dayLine(2, 5, "Plyn", "Nedeľa"), dayLine(3, 5, "Kino", "Pondelok")}));
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(DayStepping, CrossesTheYearEndsAtEveryYear) {
    const struct {
        int year, month, day;
        bool forward;
        const char* shown;
        const char* weekday;
        // The flag can disagree with the year shown: 1 January 1981 steps back into 1980, a leap
        // year, yet leaves 0, and 1 January 1980 steps back into 1979 and leaves 1.
        int leapYear;
    } cases[] = {
        {2003, 12, 31, true, "1.1.2004", "Štvrtok", 0},
        {2099, 12, 31, true, "1.1.2100", "Piatok", 0},
        {1981, 1, 1, false, "31.12.1980", "Streda", 0},
        {1980, 1, 1, false, "31.12.1979", "Pondelok", 1},
        {2004, 2, 28, true, "29.2.2004", "Nedeľa", 1},
        {2003, 2, 28, true, "1.3.2003", "Sobota", 0},
        {2004, 3, 1, false, "29.2.2004", "Nedeľa", 1},
        // 2100 is no leap year: its February ends on the 28th and no date is refused.
        {2100, 2, 28, true, "1.3.2100", "Pondelok", 0},
        {2100, 3, 1, false, "28.2.2100", "Nedeľa", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month) + "." +
                     std::to_string(c.year) + (c.forward ? " forward" : " back"));
        // The clock is set before the window starts, because the step begins from the day the
        // window opens on; nothing is typed into the date boxes here.
        setToday(c.year, c.month, c.day);
        TForm1& f = startWithButtons();
        (c.forward ? f.BB2 : f.BB1)->click();
        EXPECT_EQ(f.Panel2->caption(), c.shown);
        EXPECT_EQ(utf8(f.Panel4->caption()), c.weekday);
        // The leap flag is the one of the year the step started in.
        EXPECT_EQ(moduleState.leapYear, c.leapYear);
        // A date that was refused would leave a message, so an empty list shows that the step was
        // accepted.
        EXPECT_TRUE(messages_.texts.empty());
        form_.reset();
    }
}

TEST_F(DayStepping, AStepFromADayTheMonthLacksReachesARealDate) {
    // Forward must end on the first of the next month and back on the last real day of the same
    // one. Plain arithmetic is not enough: NextDay turns 31 April into 32 April, but the window
    // has to show 1 May. Likewise 31 February 2004 less one is still no date, and 29 February is
    // expected.
    const struct {
        const char *day, *month, *year;
        bool forward;
        CalendarDate shown;
    } cases[] = {
        {"31", "4", "2004", true, {2004, 5, 1}},   {"31", "4", "2004", false, {2004, 4, 30}},
        {"31", "2", "2004", true, {2004, 3, 1}},   {"31", "2", "2004", false, {2004, 2, 29}},
        {"30", "2", "2004", false, {2004, 2, 29}}, {"30", "2", "2003", false, {2003, 2, 28}},
        {"29", "2", "2003", true, {2003, 3, 1}},   {"31", "11", "2004", true, {2004, 12, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.day) + "." + c.month + "." + c.year +
                     (c.forward ? " forward" : " back"));
        // 29 February only where the year has it: the lists place a day the month lacks as if
        // it existed.
        std::vector<std::string> reminders{
            reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama"),
            reminderLine(3, 5, "Kino"),   reminderLine(28, 2, "Účet"),
            reminderLine(1, 3, "Meniny"), reminderLine(1, 12, "Advent")};
        if (c.shown.year == 2004) {
            reminders.push_back(reminderLine(29, 2, "Prestupný"));
        }
        writeReminders(reminders);
        TForm1& f = startWithButtons();
        f.BB3->click();
        // The month and year first (they pull the day back), then the day.
        typeInto(*f.ComboBox3, c.year);
        typeInto(*f.ComboBox2, c.month);
        // Typed last, the day stays as entered. Were 31 typed before month 4, the change of month
        // would pull it back to 30 and the step would start from a real date, leaving the case
        // untested.
        typeInto(*f.ComboBox1, c.day);
        (c.forward ? f.BB2 : f.BB1)->click();

        EXPECT_TRUE(messages_.texts.empty());
        expectViewDateIs(c.shown);
        expectWindowShows(c.shown);
        // Each target date in the table has a reminder of its own, for example Advent for 1
        // December, so an empty first list would mean the lists were built for some other day.
        EXPECT_FALSE(f.ListBox1->lines().empty());
        form_.reset();
    }
}

TEST_F(DayStepping, TodayComesBackInTheShortDateFormat) {
    writeReminders({reminderLine(11, 1, "Lekár"), reminderLine(9, 1, "Kino")});
    setToday(2004, 1, 10);
    TForm1& f = startWithButtons();
    f.BB1->click();
    EXPECT_EQ(f.Panel2->caption(), "9.1.2004");
    f.BB1->click();
    EXPECT_EQ(f.Panel2->caption(), "8.1.2004");

    // Past midnight, without a tick yet: BB6 asks the clock.
    setToday(2004, 1, 11);
    // The window still shows 8 January and was opened on the 10th. Only a fresh reading of the
    // clock gives the 11th; a remembered start day would bring back the 10th.
    f.BB6->click();
    // Stepped dates carry no leading zeros, as in 8.1.2004, while the return to today writes
    // 11.01.2004, so the caption also tells which path produced it.
    EXPECT_EQ(f.Panel2->caption(), "11.01.2004");
    EXPECT_EQ(utf8(f.Panel4->caption()), "Nedeľa");
    EXPECT_EQ(moduleState.viewDay, 11);
    EXPECT_EQ(moduleState.viewMonth, 1);
    EXPECT_EQ(moduleState.viewYear, 2004);
    EXPECT_EQ(moduleState.viewDate, encodeDate(2004, 1, 11));
    EXPECT_EQ(moduleState.leapYear, 1);
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(11, 1, "Lekár", "Nedeľa")});
    EXPECT_TRUE(f.ListBox2->lines().empty());
    EXPECT_EQ(moduleState.titleCursor, 1.0f);
}

TEST_F(DayStepping, AStepDuringASearchKeepsTheResults) {
    writeReminders({reminderLine(1, 5, "Mama"), reminderLine(4, 5, "Kino")});
    const Lines results = {"  1  5 Mama", "  4  5 Kino"};
    TForm1& f = startWithButtons();
    // ListBox4 serves both as the list of later days and as the list of search results;
    // searchState decides whether a step may refill it. The results are put in by hand, so no
    // search has to run.
    moduleState.searchState = SearchState::shown;
    f.ListBox4->clearLines();
    for (const auto& line : results) {
        f.ListBox4->addLine(line);
    }

    f.BB2->click();
    EXPECT_EQ(f.Panel2->caption(), "1.5.2004");
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(1, 5, "Mama", "Sobota")});
    // From 1 May the Kino reminder is three days ahead and would be listed here by a rebuild, with
    // its weekday added. The unchanged lines show that the step refilled the day lists but passed
    // this one over.
    EXPECT_EQ(f.ListBox4->lines(), results);
    EXPECT_EQ(moduleState.searchState, SearchState::shown);
    f.BB1->click();
    f.BB1->click();
    EXPECT_EQ(f.ListBox4->lines(), results);
    EXPECT_EQ(moduleState.searchState, SearchState::shown);

    // "Obnoviť" keeps the search but not its results.
    f.BB6->click();
    // The reminder for 4 May would fit here when seen from 30 April, but while the search is still
    // shown the list is emptied and not filled with later days.
    EXPECT_TRUE(f.ListBox4->lines().empty());
    EXPECT_EQ(moduleState.searchState, SearchState::shown);
    EXPECT_EQ(f.Panel2->caption(), "30.04.2004");
}

// The edit's OK must still save it, then search again: the step leaves the search held.
TEST_F(DayStepping, AStepDuringAnEditFromTheResultsKeepsTheSearchHeld) {
    TForm1& f = startWithButtons();
    // An edit opened from the results is the pair of held and editMode 1. A step must not turn
    // held into shown or off, or the return to the search after the edit would be lost.
    moduleState.searchState = SearchState::held;
    moduleState.editMode = 1;
    f.ListBox4->addLine("  1  5 Mama");
    f.BB2->click();
    EXPECT_EQ(f.ListBox4->lines(), Lines{"  1  5 Mama"});
    EXPECT_EQ(moduleState.searchState, SearchState::held);
}

TEST_F(DayStepping, BackWithNoModeOnlyClosesTheDateEntry) {
    TForm1& f = startWithButtons();
    f.BB3->click();
    // A line that a rebuild would take away.
    f.ListBox1->addLine("marker");
    f.BB4->click();

    // No reminders were written, so the marker is the sole line, and finding it alone proves that
    // the list was neither cleared nor filled again.
    EXPECT_EQ(f.ListBox1->lines(), Lines{"marker"});
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{f.M, f.Panel14, f.Edit2, f.ComboBox1, f.ComboBox2,
                                         f.ComboBox3, f.BB4, f.BB5, f.Panel5, f.Panel6, f.Panel7}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    }
    // The command buttons stay as they were.
    EXPECT_TRUE(f.BB2->isVisible());
    EXPECT_FALSE(f.Panel1->isVisible());
    EXPECT_TRUE(f.BB->defaultRole());
    EXPECT_TRUE(f.BB->cancelRole());
    EXPECT_EQ(moduleState.dateEntryMode, 0);
}

TEST_F(DayStepping, BackLeavesSearchEditAndMonthViewAndShowsTheListsAgain) {
    // The first two belong to ListBox1 and ListBox4 as seen from 30 April. The one in December is
    // too far ahead for either, but gives ListBox5 a third line, which the check mark on index 2
    // needs.
    writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(3, 5, "Kino"),
                    reminderLine(24, 12, "Štedrý deň")});
    const struct {
        const char* mode;
        int searchState, editMode, monthViewMode;
    } cases[] = {
        {"search", SearchState::shown, 0, 0},
        {"edit", SearchState::off, 1, 0},
        {"edit from the search results", SearchState::held, 1, 0},
        {"month view", SearchState::off, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        TForm1& f = startWithButtons();
        f.BB3->click();
        auto& s = moduleState;
        s.searchState = c.searchState;
        s.editMode = c.editMode;
        s.monthViewMode = c.monthViewMode;
        // Each mode gets the same leftovers: two marked lines with a matching count and caption, a
        // found count, a red result list and visible edit controls. Whichever mode is left, BB4
        // has to clear them all.
        s.markedCount = 2;
        s.foundCount = 1;
        f.Panel10->setCaption("2");
        f.ListBox5->setChecked(0, true);
        f.ListBox5->setChecked(2, true);
        f.ListBox4->clearLines();
        f.ListBox4->addLine("result");
        f.ListBox4->setFontColor(platform::colors::red);
        // Emptied so that the line expected after BB4 can come only from a rebuild, the opposite
        // of the marker used when no mode is on.
        f.ListBox1->clearLines();
        for (QWidget* control : std::initializer_list<QWidget*>{f.Edit2, f.Panel13, f.Label12}) {
            control->show();
        }

        f.BB4->click();

        EXPECT_EQ(s.searchState, SearchState::off);
        EXPECT_EQ(s.editMode, 0);
        EXPECT_EQ(s.monthViewMode, 0);
        EXPECT_EQ(s.dateEntryMode, 0);
        EXPECT_EQ(s.markedCount, 0);
        EXPECT_EQ(s.foundCount, 0);
        EXPECT_EQ(f.Panel10->caption(), "0");
        for (int i = 0; i < f.ListBox5->lineCount(); ++i) {
            EXPECT_FALSE(f.ListBox5->checked(i)) << i;
        }
        EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::silver);
        EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(30, 4, "Zubár", "Piatok")});
        EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{dayLine(3, 5, "Kino", "Pondelok")});
        EXPECT_EQ(s.titleCursor, 1.0f);
        for (QWidget* hidden : std::initializer_list<QWidget*>{f.Edit2, f.Panel13, f.Label12,
                                                               f.ComboBox2, f.BB4, f.BB5}) {
            EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
        }
        form_.reset();
    }
}

TEST_F(DayStepping, BackRestoresTheMouseMoveBindingsOutsideReviewMode) {
    // The left edge of BB14 is what tells review mode apart: at 424 BB4 puts the usual handlers
    // back, at 420 it leaves those that BB3 bound. The buttons and the status line have different
    // handlers in both cases, so they are compared separately.
    const struct {
        int bb14Left;
        const char* buttons;
        const char* statusLine;
    } cases[] = {
        {424, "BB10MouseMove", "Panel15MouseMove"},
        // Review mode keeps what it set.
        {420, "ListBox5MouseMove", "ListBox6MouseMove"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bb14Left);
        TForm1& f = startWithButtons();
        f.BB3->click(); // points them at the master-list help
        f.BB14->setLeft(c.bb14Left);
        f.BB4->click();
        for (platform::Control* control :
             std::initializer_list<platform::Control*>{f.BB, f.BitBtn1, f.BitBtn2, f.BitBtn3}) {
            EXPECT_EQ(control->onMouseMove.name, c.buttons)
                << control->widget().objectName().toStdString();
        }
        EXPECT_EQ(f.Panel16->onMouseMove.name, c.statusLine);
        // Only the bottom strip goes back; the date panels keep the date-entry binding.
        EXPECT_EQ(f.Panel2->onMouseMove.name, "ListBox5MouseMove");
        form_.reset();
    }
}

} // namespace

/*
 * Drives the window's date entry from opening to leaving: a day, month and year are typed or
 * chosen, applied with OK, dropped with Back, or used as the start of a step to a neighbouring
 * day. Two states are kept apart: viewDay, viewMonth and viewYear follow the boxes at once, while
 * viewDate and the date panels wait for OK or a step. Tests that run a table of cases start a
 * window on each pass and drop it with form_.reset() at the end. Expected values rest on the
 * start-up date Friday 30 April 2004, unless a test sets its own.
 */
#include "tests/window/WindowFixture.h"

#include "data/Calendar.h"
#include "data/Text.h"
#include "tests/window/DateBoxInput.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// openDateEntry() starts the window itself, while showSearchResults() works on one that has been
// started before it is called.
class GoToDate : public WindowFixture {
protected:
    // Start-up, the command buttons brought up over the banner, then "Choď na dátum".
    TForm1& openDateEntry() {
        TForm1& f = start();
        f.BB13MouseMove();
        f.BB3->click();
        return f;
    }

    // Search results in the others list, as the search leaves them.
    void showSearchResults(int searchState) {
        // Lines, ticks and counts have to agree: two lines, indexes 0 and 1 ticked in ListBox5,
        // and both counts at 2. The red font belongs to the state as well, since the end of a
        // search is recognised by the list being silver again.
        TForm1& f = form();
        moduleState.searchState = searchState;
        f.ListBox4->clearLines();
        f.ListBox4->addLine(w("  5  3 Čaj"));
        f.ListBox4->addLine(w(" 24 12 Štedrý deň"));
        f.ListBox4->setFontColor(platform::colors::red);
        f.ListBox5->setChecked(0, true);
        f.ListBox5->setChecked(1, true);
        moduleState.markedCount = 2;
        moduleState.foundCount = 2;
    }
};

// The boxes get 12.6.2010 while the window stands on 30.4.2004, so a value taken from the wrong
// one of the two shows up at once.
TEST_F(GoToDate, OpeningShowsTheBoxesAndLoadsTheViewDateFromThemAlone) {
    writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama")});
    TForm1& f = start();
    // Texts left in the boxes by code (start-up, the new-reminder entry) raise no change.
    f.ComboBox1->setCaption("12");
    f.ComboBox2->setCaption("6");
    f.ComboBox3->setCaption("2010");
    // Set by hand, so that the 0 expected below has to come from opening the date entry.
    moduleState.editMode = 1;
    const Lines today = utf8Lines(*f.ListBox1);
    f.BB13MouseMove();
    f.BB3->click();

    EXPECT_EQ(moduleState.viewDay, 12);
    EXPECT_EQ(moduleState.viewMonth, 6);
    EXPECT_EQ(moduleState.viewYear, 2010);
    EXPECT_EQ(moduleState.dateEntryMode, 1);
    EXPECT_EQ(moduleState.editMode, 0);
    // The shown date waits for OK.
    EXPECT_EQ(moduleState.viewDate, encodeDate(2004, 4, 30));
    // 2010 is no leap year, so a 1 here means that the flag still belongs to the shown 2004 and
    // was not recomputed from the year box.
    EXPECT_EQ(moduleState.leapYear, 1);
    // Start-up pads the day and month to two digits. Dates shown by OK or by a step are not
    // padded, as in 29.2.2004 further down.
    EXPECT_EQ(f.Panel2->caption(), "30.04.2004");
    EXPECT_EQ(f.Panel4->caption(), "Piatok");
    EXPECT_EQ(utf8Lines(*f.ListBox1), today);
    EXPECT_EQ(f.ComboBox1->caption(), "12");

    for (QWidget* shown : std::initializer_list<QWidget*>{
             f.M, f.BB4, f.BB5, f.Panel5, f.Panel6, f.Panel7, f.ComboBox1, f.ComboBox2, f.ComboBox3,
             f.BB1, f.BB2, f.BB3, f.BB6}) {
        EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
    }
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{f.Panel1, f.Edit2, f.Panel13, f.Label12, f.Panel14}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    }
    EXPECT_FALSE(f.BB->defaultRole());
    EXPECT_FALSE(f.BB->cancelRole());
    for (platform::Control* control : std::initializer_list<platform::Control*>{
             f.Panel2, f.Panel3, f.Panel4, f.ListBox4, f.BB, f.BitBtn1, f.BitBtn2, f.BitBtn3}) {
        EXPECT_EQ(control->onMouseMove.name, "ListBox5MouseMove")
            << control->widget().objectName().toStdString();
    }
    EXPECT_EQ(f.Panel16->onMouseMove.name, "ListBox6MouseMove");
    EXPECT_EQ(f.focusWidget(), f.ComboBox1);
}

// A text counts by its leading number: " 7x" reads as 7, "+3" as 3 and "2004.5" as 2004. A number
// out of range, like no number at all, gives 11 for the day and month and 1980 for the year. The
// highest year taken on opening is 2999; 3000 already falls back.
TEST_F(GoToDate, OpeningReadsEachBoxInItsOwnRange) {
    const struct {
        const char *day, *month, *year;
        int viewDay, viewMonth, viewYear;
    } cases[] = {
        {"31", "12", "2999", 31, 12, 2999},  {"1", "1", "1", 1, 1, 1},
        {"abc", "13", "3000", 11, 11, 1980}, {"0", "0", "0", 11, 11, 1980},
        {"32", "-1", "-2004", 11, 11, 1980}, {" 7x", "+3", "2004.5", 7, 3, 2004},
        {"", "?", "", 11, 11, 1980},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.day) + "/" + c.month + "/" + c.year);
        TForm1& f = start();
        f.ComboBox1->setCaption(c.day);
        f.ComboBox2->setCaption(c.month);
        f.ComboBox3->setCaption(c.year);
        // The handler is called directly, so the command buttons need not be brought up over the
        // banner first.
        f.BB3Click();
        EXPECT_EQ(moduleState.viewDay, c.viewDay);
        EXPECT_EQ(moduleState.viewMonth, c.viewMonth);
        EXPECT_EQ(moduleState.viewYear, c.viewYear);
        // Only the fields take the fallback; the boxes keep what they show.
        EXPECT_EQ(f.ComboBox1->caption(), c.day);
        form_.reset();
    }
}

// The day box is refilled to the length of the new month, 29 lines for February 2004 and 28 for
// 2003, and a day past the end is pulled back to the last one: 31 becomes 30 in April, while 29
// stays. With a text that is no day, such as 32, the box keeps the text and viewDay takes the
// fallback 11.
TEST_F(GoToDate, ChangingTheMonthRefillsTheDayBoxAndPullsTheDayBack) {
    const struct {
        const char *day, *year, *month;
        const char* shownDay;
        int days, viewDay;
    } cases[] = {
        {"31", "2004", "2", "29", 29, 29},
        {"31", "2003", "2", "28", 28, 28},
        {"30", "2004", "2", "29", 29, 29},
        {"30", "2003", "2", "28", 28, 28},
        {"31", "2004", "4", "30", 30, 30},
        {"29", "2004", "4", "29", 30, 29},
        {"31", "2004", "1", "31", 31, 31},
        {"31", "2004", "11", "30", 30, 30},
        // Only a 31 is pulled back in a 30-day month; a text that is no day stays.
        {"32", "2004", "4", "32", 30, 11},
        {"abc", "2004", "6", "abc", 30, 11},
    };
    for (const BoxInput how : {BoxInput::typed, BoxInput::chosen}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(how)) + ": day " + c.day + ", year " + c.year +
                         ", month " + c.month);
            // The entry opens on March, with its 31 days. None of the cases enters month 3, so
            // each month entry below is a real change.
            setToday(2004, 3, 15);
            TForm1& f = openDateEntry();
            // The year first: a year change refills the day box for the month shown (March).
            typeInto(*f.ComboBox3, c.year);
            typeInto(*f.ComboBox1, c.day);
            enterInto(*f.ComboBox2, c.month, how);

            EXPECT_EQ(f.ComboBox1->caption(), c.shownDay);
            // Asserted, since line(c.days - 1) below would index past the end of a shorter list.
            ASSERT_EQ(f.ComboBox1->lineCount(), c.days);
            EXPECT_EQ(f.ComboBox1->line(0), "1");
            EXPECT_EQ(f.ComboBox1->line(c.days - 1), std::to_string(c.days));
            EXPECT_EQ(moduleState.viewDay, c.viewDay);
            EXPECT_EQ(moduleState.viewMonth, std::stoi(c.month));
            EXPECT_EQ(moduleState.viewYear, std::stoi(c.year));
            EXPECT_EQ(moduleState.leapYear, leapYearOf(std::stoi(c.year)));
            EXPECT_TRUE(messages_.texts.empty());
            form_.reset();
        }
    }
}

// The month is February throughout, so the length of the day box depends on the year alone. 2000
// is a leap year and 2100 is not, being divisible by 100 but not by 400, so 29 falls to 28. Going
// from 2003 to 2004 adds a 29th line and leaves the chosen 28 alone.
TEST_F(GoToDate, ChangingTheYearRefillsFebruary) {
    const struct {
        const char *day, *fromYear, *toYear;
        const char* shownDay;
        int days;
    } cases[] = {
        {"29", "2004", "2003", "28", 28},
        {"28", "2003", "2004", "28", 29},
        {"29", "2000", "2100", "28", 28},
    };
    for (const BoxInput how : {BoxInput::typed, BoxInput::chosen}) {
        for (const auto& c : cases) {
            if (how == BoxInput::chosen && std::stoi(c.toYear) > 2099) {
                continue; // the year box offers 1980 to 2099 only
            }
            SCOPED_TRACE(std::string(nameOf(how)) + ": " + c.day + ".2." + c.fromYear + " to " +
                         c.toYear);
            TForm1& f = openDateEntry();
            // The day comes last: the entry opens on day 30, which February pulls back to 28 or
            // 29, and only then is the day of the case typed over it.
            typeInto(*f.ComboBox3, c.fromYear);
            typeInto(*f.ComboBox2, "2");
            typeInto(*f.ComboBox1, c.day);
            enterInto(*f.ComboBox3, c.toYear, how);

            EXPECT_EQ(f.ComboBox1->caption(), c.shownDay);
            EXPECT_EQ(f.ComboBox1->lineCount(), c.days);
            EXPECT_EQ(moduleState.viewDay, std::stoi(c.shownDay));
            EXPECT_EQ(moduleState.viewYear, std::stoi(c.toYear));
            // In February 29 days and a leap year are the same thing, so the expected flag is
            // derived from the line count.
            EXPECT_EQ(moduleState.leapYear, c.days == 29 ? 1 : 0);
            form_.reset();
        }
    }
}

// Each case changes one box of an open entry and looks at the field fed by it. The year limit is
// wider here than on opening: 7776 is taken, and 7777 gives 1980.
TEST_F(GoToDate, UnreadableTextsGiveTheFallbackValues) {
    const struct {
        int box; // 1 day, 2 month, 3 year
        const char* text;
        int expected;
    } cases[] = {
        {1, "abc", 11},    {1, "0", 11},      {1, "32", 11},   {1, "31", 31},    {1, "", 11},
        {2, "13", 11},     {2, "0", 11},      {2, "x", 11},    {2, "12", 12},    {3, "0", 1980},
        {3, "7777", 1980}, {3, "7776", 7776}, {3, "-5", 1980}, {3, "abc", 1980}, {3, "1", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.box) + ": \"" + c.text + "\"");
        TForm1& f = openDateEntry();
        platform::ComboBox* boxes[] = {f.ComboBox1, f.ComboBox2, f.ComboBox3};
        typeInto(*boxes[c.box - 1], c.text);
        // In the same order as boxes, so that box - 1 picks both the box and its field.
        const int fields[] = {moduleState.viewDay, moduleState.viewMonth, moduleState.viewYear};
        EXPECT_EQ(fields[c.box - 1], c.expected);
        if (c.box == 2 && c.expected == 11) {
            // The fallback month is November, so the day box offers its 30 days.
            EXPECT_EQ(f.ComboBox1->lineCount(), 30);
        }
        form_.reset();
    }
}

// With 29.2.2004 applied, the first three lists hold that day and the two after it, and ListBox4
// holds the later 5.3. Applying 1.3. then moves Meniny and Plyn up by one list each.
TEST_F(GoToDate, OkShowsTheChosenDateAndStaysOpenForTheNext) {
    writeReminders({reminderLine(29, 2, "Prestupný"), reminderLine(1, 3, "Meniny"),
                    reminderLine(2, 3, "Plyn"), reminderLine(5, 3, "Daň")});
    TForm1& f = openDateEntry();
    chooseIn(*f.ComboBox2, "2"); // the day 30 becomes 29 in February of 2004
    f.BB5->click();

    EXPECT_EQ(utf8(f.Panel4->caption()), "Nedeľa");
    EXPECT_EQ(f.Panel2->caption(), "29.2.2004");
    EXPECT_EQ(moduleState.viewDate, encodeDate(2004, 2, 29));
    EXPECT_EQ(moduleState.leapYear, 1);
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(29, 2, "Prestupný", "Nedeľa")});
    EXPECT_EQ(utf8Lines(*f.ListBox2), Lines{dayLine(1, 3, "Meniny", "Pondelok")});
    EXPECT_EQ(utf8Lines(*f.ListBox3), Lines{dayLine(2, 3, "Plyn", "Utorok")});
    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{dayLine(5, 3, "Daň", "Piatok")});
    EXPECT_EQ(moduleState.titleCursor, 1.0f);
    EXPECT_EQ(moduleState.dateEntryMode, 1);
    for (QWidget* open : std::initializer_list<QWidget*>{f.ComboBox1, f.ComboBox2, f.ComboBox3, f.M,
                                                         f.BB4, f.BB5}) {
        EXPECT_TRUE(open->isVisible()) << open->objectName().toStdString();
    }

    chooseIn(*f.ComboBox2, "3");
    typeInto(*f.ComboBox1, "1");
    f.BB5->click();
    f.BB5->click(); // the same date again: rebuilt, not added twice
    EXPECT_EQ(f.Panel2->caption(), "1.3.2004");
    EXPECT_EQ(f.Panel4->caption(), "Pondelok");
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(1, 3, "Meniny", "Pondelok")});
    EXPECT_EQ(utf8Lines(*f.ListBox2), Lines{dayLine(2, 3, "Plyn", "Utorok")});
    // No reminder falls on 3.3. The one for 29.2. now lies before the shown date and is expected
    // in none of the four lists.
    EXPECT_TRUE(f.ListBox3->lines().empty());
    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{dayLine(5, 3, "Daň", "Piatok")});
    EXPECT_EQ(moduleState.dateEntryMode, 1);
    EXPECT_TRUE(messages_.texts.empty());
}

// The file has reminders on each expected day, so an empty ListBox1 would mean that the lists did
// not follow the date. It has them on 30.6. and 1.7. too, so a dropped choice that came through
// would still fill ListBox1 and is caught by the date checks instead.
TEST_F(GoToDate, BackDropsADateThatWasNotAppliedAndShowsOneDateEverywhere) {
    writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(30, 6, "Leto"),
                    reminderLine(1, 5, "Mama"), reminderLine(1, 7, "Dovolenka"),
                    reminderLine(3, 5, "Kino"), reminderLine(29, 2, "Prestupný"),
                    reminderLine(1, 3, "Meniny")});
    const struct {
        const char* what;
        std::function<void(TForm1&)> leftOpen;
        CalendarDate shown, next;
    } cases[] = {
        {"a month listed in the month view",
         [](TForm1& f) {
             chooseIn(*f.ComboBox2, "6");
             f.M->click();
             // OK in the month view lists the month and applies no date, so 30.4. is still the
             // date that Back returns to.
             f.BB5->click();
         },
         {2004, 4, 30},
         {2004, 5, 1}},
        {"the month view left without OK",
         [](TForm1& f) {
             chooseIn(*f.ComboBox2, "6");
             f.M->click();
         },
         {2004, 4, 30},
         {2004, 5, 1}},
        {"a month chosen in date entry",
         [](TForm1& f) { chooseIn(*f.ComboBox2, "6"); },
         {2004, 4, 30},
         {2004, 5, 1}},
        {"a date applied, then another chosen",
         [](TForm1& f) {
             chooseIn(*f.ComboBox2, "2");
             // The month change has pulled 30 back to 29, so this applies 29.2.2004. The 1.7.
             // chosen afterwards is dropped by Back, and the next step leads to 1.3.
             f.BB5->click();
             chooseIn(*f.ComboBox2, "7");
             typeInto(*f.ComboBox1, "1");
         },
         {2004, 2, 29},
         {2004, 3, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TForm1& f = openDateEntry();
        c.leftOpen(f);
        f.BB4->click();

        EXPECT_EQ(moduleState.dateEntryMode, 0);
        EXPECT_EQ(moduleState.monthViewMode, 0);
        EXPECT_FALSE(f.ComboBox2->isVisible());
        expectViewDateIs(c.shown);
        expectWindowShows(c.shown);
        EXPECT_FALSE(f.ListBox1->lines().empty());
        // The next step starts from the date on the screen.
        f.BB2->click();
        expectViewDateIs(c.next);
        expectWindowShows(c.next);
        EXPECT_FALSE(f.ListBox1->lines().empty());
        EXPECT_TRUE(messages_.texts.empty());
        form_.reset();
    }
}

TEST_F(GoToDate, OpeningDuringASearchEndsIt) {
    writeReminders({reminderLine(5, 3, "Čaj"), reminderLine(24, 12, "Štedrý deň"),
                    reminderLine(3, 5, "Kino")});
    // A held search with editMode 1 is an edit opened from the search results.
    for (const int searchState : {SearchState::shown, SearchState::held}) {
        SCOPED_TRACE(searchState);
        TForm1& f = start();
        showSearchResults(searchState);
        moduleState.editMode = searchState == SearchState::held ? 1 : 0;
        f.BB13MouseMove();
        f.BB3->click();

        EXPECT_EQ(moduleState.searchState, SearchState::off);
        EXPECT_EQ(moduleState.editMode, 0);
        EXPECT_EQ(moduleState.markedCount, 0);
        EXPECT_EQ(moduleState.foundCount, 0);
        for (int i = 0; i < f.ListBox5->lineCount(); ++i) {
            EXPECT_FALSE(f.ListBox5->checked(i)) << i;
        }
        EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::silver);
        // Both search lines are gone, although 5.3. and 24.12. are in the file: the list is
        // rebuilt for 30.4.2004. 3.5. is the first day after the three that ListBox1 to ListBox3
        // cover.
        EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{dayLine(3, 5, "Kino", "Pondelok")});
        EXPECT_EQ(moduleState.titleCursor, 0.0f);
        form_.reset();
    }
}

// What a refused date must leave as it was.
struct ShownView {
    int viewDay, viewMonth, viewYear;
    DateValue viewDate;
    int leapYear, searchState, monthViewMode;
    float titleCursor;
    std::string panel2, panel4;
    std::vector<std::string> lists[4];
};

// The values are matched to the fields of ShownView by position. Neighbouring ints that swapped
// places would still compile, so a new field has to be added at the same place in both. lists[i]
// holds the lines of ListBox i + 1.
ShownView shownView(TForm1& f) {
    const auto& s = moduleState;
    return {s.viewDay,
            s.viewMonth,
            s.viewYear,
            s.viewDate,
            s.leapYear,
            s.searchState,
            s.monthViewMode,
            s.titleCursor,
            f.Panel2->caption(),
            f.Panel4->caption(),
            {f.ListBox1->lines().toVector(), f.ListBox2->lines().toVector(),
             f.ListBox3->lines().toVector(), f.ListBox4->lines().toVector()}};
}

// Uses EXPECT throughout, so that one difference does not hide the others. titleCursor is compared
// exactly, because a refused date must leave it untouched, not merely close.
void expectUnchanged(const ShownView& before, const ShownView& after) {
    EXPECT_EQ(after.viewDay, before.viewDay);
    EXPECT_EQ(after.viewMonth, before.viewMonth);
    EXPECT_EQ(after.viewYear, before.viewYear);
    EXPECT_EQ(after.viewDate, before.viewDate);
    EXPECT_EQ(after.leapYear, before.leapYear);
    EXPECT_EQ(after.searchState, before.searchState);
    EXPECT_EQ(after.monthViewMode, before.monthViewMode);
    EXPECT_EQ(after.titleCursor, before.titleCursor);
    EXPECT_EQ(after.panel2, before.panel2);
    EXPECT_EQ(after.panel4, before.panel4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(after.lists[i], before.lists[i]) << "ListBox" << i + 1;
    }
}

// The fields already hold the refused date before the action: for 31.4. viewDay is 31 while
// viewDate is still 30.4., and both must stay so. The step back from 1.1.1 arrives at 31.12.0,
// which is refused because the calendar has no year 0.
TEST_F(GoToDate, ADateTheCalendarRefusesChangesNothingAndIsNamed) {
    writeReminders(
        {reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama"), reminderLine(3, 5, "Kino")});
    const struct {
        const char* what;
        const char *day, *month, *year;
        // A step may come while search results are shown (OK then searches instead).
        bool duringSearch;
        std::function<void(TForm1&)> refused;
        const char* message;
    } cases[] = {
        {"OK on 31.4.", "31", "4", "2004", false, [](TForm1& f) { f.BB5->click(); },
         "Dátum 31.4.2004 neexistuje."},
        {"OK on 30.2.", "30", "2", "2003", false, [](TForm1& f) { f.BB5->click(); },
         "Dátum 30.2.2003 neexistuje."},
        {"a step back before the year 1", "1", "1", "1", true, [](TForm1& f) { f.BB1->click(); },
         "Dátum 31.12.0 neexistuje."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The messages belong to the fixture and outlive the window, while each case expects
        // exactly one.
        messages_.texts.clear();
        TForm1& f = openDateEntry();
        // The order in which a user gets a day the month lacks into the boxes: the month and
        // year first (they pull the day back), then the day.
        typeInto(*f.ComboBox3, c.year);
        typeInto(*f.ComboBox2, c.month);
        typeInto(*f.ComboBox1, c.day);
        if (c.duringSearch) {
            showSearchResults(1);
        }
        // A leap flag that the handler would recompute from the year.
        moduleState.leapYear = 1 - leapYearOf(moduleState.viewYear);
        // Taken once the boxes, the search lines and the flag are set, so that a later difference
        // can only come from the refused action.
        const ShownView before = shownView(f);

        c.refused(f);

        EXPECT_EQ(messages_.texts, std::vector<std::string>{c.message});
        expectUnchanged(before, shownView(f));
        form_.reset();
    }
}

TEST_F(GoToDate, AfterARefusedDateTheNextGoodOneIsShown) {
    writeReminders({reminderLine(30, 4, "Zubár")});
    TForm1& f = openDateEntry();
    typeInto(*f.ComboBox1, "31");
    f.BB5->click();
    ASSERT_EQ(messages_.texts.size(), 1u);
    // The step counts from the fields, which still hold the refused 31, and so arrives at 30.
    // Counted from viewDate, still 30.4., it would arrive at 29.4.
    f.BB1->click(); // from the refused 31.4. back to a day that exists
    EXPECT_EQ(f.Panel2->caption(), "30.4.2004");
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(30, 4, "Zubár", "Piatok")});
    typeInto(*f.ComboBox1, "29");
    f.BB5->click();
    EXPECT_EQ(f.Panel2->caption(), "29.4.2004");
    // 30.4. is now the day after the shown one, so its reminder moves from ListBox1 to ListBox2.
    EXPECT_EQ(utf8Lines(*f.ListBox2), Lines{dayLine(30, 4, "Zubár", "Piatok")});
    // Still the one message about 31.4.: neither the step nor the second OK added another.
    EXPECT_EQ(messages_.texts.size(), 1u);
}

} // namespace

/*
 * Steps the form's timer by hand and checks what follows: the clock in Panel3, the title taken
 * from today's lines, the tray icon, the change of day, the countdown to the automatic exit, the
 * slide to the review list and the hidden click sequence. Tests set the date and time first, then
 * write the reminder file, call start() and tick. Progress between ticks sits in moduleState,
 * which tests read and in places set, to enter a phase directly. Loops that call form_.reset() do
 * so to begin the next case with a new form.
 */
#include "tests/window/WindowFixture.h"

#include "data/Text.h"
#include "platform/desktop/NotifyIcon.h"
#include "platform/system/Application.h"
#include "platform/system/Timer.h"
#include "tests/support/PeakMemory.h"
#include "tests/window/DateBoxInput.h"

#include <QCoreApplication>
#include <QEvent>

#include <filesystem>
#include <functional>
#include <string>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using Lines = std::vector<std::string>;

class TimerTick : public WindowFixture {
protected:
    void tick(int times = 1) {
        for (int i = 0; i < times; ++i) {
            form().Timer1->tick();
        }
    }
    static std::string title() { return text::toUtf8(platform::Application::instance().title()); }
};

TEST_F(TimerTick, TheClockShowsTheTimeOfDayAndTheIntervalBecomesOneSecond) {
    TForm1& f = start();
    EXPECT_EQ(f.Timer1->interval(), 1);
    // The expected text has no leading zero on the hour but has one on minutes and seconds, and
    // the 42 milliseconds are dropped.
    clock_.setTime({9, 5, 7, 42});
    tick();
    EXPECT_EQ(f.Panel3->caption(), "9:05:07");
    EXPECT_EQ(f.Timer1->interval(), 1000);
}

TEST_F(TimerTick, AClockOutOfSightIsLeftAsItIsAndShowsTheTimeAsItComesBack) {
    struct Case {
        const char* what;
        std::function<void(TForm1&)> away;
        std::function<void(TForm1&)> back;
    };
    const Case cases[] = {
        {"minimised", [](TForm1& f) { f.showMinimized(); }, [](TForm1& f) { f.showNormal(); }},
        {"hidden", [](TForm1& f) { f.hide(); }, [](TForm1& f) { f.show(); }},
        {"behind the dedication's button", [](TForm1& f) { f.Panel4DblClick(); },
         [](TForm1& f) { f.BB77Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeReminders({reminderLine(30, 4, "Zubár")});
        TForm1& f = start();
        clock_.setTime({9, 5, 7, 0});
        tick();
        ASSERT_EQ(f.Panel3->caption(), "9:05:07");
        // Second 8 passes out of sight with a tick and has to leave 9:05:07 in place. At second 9
        // the clock comes back with no call to tick(), so the return itself has to refresh it.
        // processEvents() lets Qt deliver the pending window events before each check.
        c.away(f);
        QCoreApplication::processEvents();
        clock_.setTime({9, 5, 8, 0});
        tick();
        EXPECT_EQ(f.Panel3->caption(), "9:05:07");
        clock_.setTime({9, 5, 9, 0});
        c.back(f);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.Panel3->caption(), "9:05:09");
    }
}

TEST_F(TimerTick, TheWindowSystemHearsOfTheTitleOnlyWhenItWalksOn) {
    struct IconTextChanges : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            count += event->type() == QEvent::IconTextChange ? 1 : 0;
            // Passes the event on to the form, so the filter counts without changing what it
            // watches.
            return false;
        }
    };
    writeReminders({reminderLine(30, 4, "Auto"), reminderLine(30, 4, "Banka")});
    TForm1& f = start();
    tick();
    IconTextChanges changes;
    f.installEventFilter(&changes);
    int walks = 0;
    // Each of the two lines holds the title for four ticks. One tick has gone before the filter,
    // so the loop covers ticks 2 to 13: the title changes at 5, 9 and 13, which makes 3 walks.
    for (int i = 0; i < 12; ++i) {
        const std::string before = title();
        tick();
        walks += title() != before ? 1 : 0;
    }
    f.removeEventFilter(&changes);
    EXPECT_EQ(walks, 3);
    EXPECT_EQ(changes.count, walks);
}

TEST_F(TimerTick, OneTodayLineIsTheTitleOnEveryTick) {
    writeReminders({reminderLine(30, 4, "Zubár")});
    start();
    // With a single line the cursor starts at 1 and loses a quarter a tick; where it would reach 0
    // it returns to the number of lines, here 1. Quarters are exact in binary floating point, so
    // comparing for equality holds.
    const float expected[] = {0.75f, 0.5f, 0.25f, 1.0f, 0.75f};
    for (const float cursor : expected) {
        tick();
        EXPECT_EQ(moduleState.titleCursor, cursor);
        EXPECT_EQ(title(), "Zubár");
    }
}

TEST_F(TimerTick, ThreeTodayLinesTakeFourTicksEachFromTheLastToTheFirst) {
    writeReminders(
        {reminderLine(30, 4, "Auto"), reminderLine(30, 4, "Banka"), reminderLine(30, 4, "Cesta")});
    start();
    const char* expected[] = {"Cesta", "Cesta", "Cesta", "Cesta", "Banka", "Banka", "Banka",
                              "Banka", "Auto",  "Auto",  "Auto",  "Auto",  "Cesta"};
    // Three lines at four ticks each make a round of 12, so tick 13 is back at the last line.
    for (int i = 0; i < 13; ++i) {
        tick();
        EXPECT_EQ(title(), expected[i]) << "tick " << i + 1;
    }
}

TEST_F(TimerTick, TheTitleStartsAfterTheDatePrefixAndIsCutAtPosition55) {
    const std::string text55 = "Stretnutie absolventov gymnázia v Banskej Bystrici o 17";
    ASSERT_EQ(w(text55).size(), 55u);
    struct Case {
        int day, month;
        std::size_t length;
    };
    // The cut is at a fixed position of the whole line, so a longer date leaves less text: 5.3
    // leaves 50 of the 55 characters, 15.3 leaves 49 and 15.12 leaves 48. Lengths are taken on
    // w(text55) because "á" is two bytes in UTF-8.
    for (const Case c : {Case{5, 3, 50}, Case{15, 3, 49}, Case{15, 12, 48}}) {
        SCOPED_TRACE(std::to_string(c.day) + "." + std::to_string(c.month));
        setToday(2004, c.month, c.day);
        writeReminders({reminderLine(c.day, c.month, text55)});
        start();
        tick();
        EXPECT_EQ(title(), utf8(w(text55).substr(0, c.length)));
        form_.reset();
    }
}

TEST_F(TimerTick, TheTitleSkipsEachTodayLinesOwnDatePrefixWhateverTheDayBoxSays) {
    // The typed day has another number of digits than today's, or is no number at all. Measuring
    // the prefix by a typed 5 when the line says 15 would skip one character too few, and by 15
    // when it says 5 one too many.
    const struct {
        CalendarDate today;
        const char* reminder;
        const char* typedDay;
    } cases[] = {
        {{2004, 3, 15}, "Zubár", "5"},
        {{2004, 3, 5}, "Mama", "15"},
        {{2004, 12, 15}, "Vianoce", "5"},
        {{2004, 3, 5}, "Čaj", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.reminder) + ", day box " + c.typedDay);
        setToday(c.today.year, c.today.month, c.today.day);
        writeReminders({reminderLine(c.today.day, c.today.month, c.reminder)});
        TForm1& f = start();
        f.BB13MouseMove();
        f.BB3->click();
        typeInto(*f.ComboBox1, c.typedDay);
        // Makes sure the view day has really left today; if the two were equal, the title would
        // prove nothing.
        ASSERT_NE(moduleState.viewDay, c.today.day);
        tick();

        EXPECT_EQ(title(), c.reminder);
        expectWindowShows(c.today);
        EXPECT_EQ(f.ListBox1->lineCount(), 1);
        form_.reset();
    }
}

TEST_F(TimerTick, ThreeBlanksInARowEndTheTitle) {
    writeReminders({reminderLine(30, 4, "Obed   s mamou")});
    start();
    tick();
    EXPECT_EQ(title(), "Obed");
}

// The title needs the start of a Today line only: an idle window with a reminder of ten
// megabytes dated today must not copy it at every tick, as the slide runs or not.
TEST_F(TimerTick, ATickTakesOnlyTheStartOfAHugeTodayLine) {
#if defined(__GLIBC__)
    // Every large block comes from the system and goes back to it when freed, so that a copy
    // shows in the resident memory however often the same size was freed before.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    std::string text = "Narodeniny ";
    for (std::size_t i = 0; text.size() < 10'000'000; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    writeReminders({reminderLine(30, 4, text)});
    TForm1& f = start();
    ASSERT_EQ(f.ListBox1->lineCount(), 1);
    // 30 April has a two-digit day and a one-digit month, which leaves 49 characters. The single
    // blank after "Narodeniny" does not end the title.
    const std::string title49 = text.substr(0, 49);
    tick();
    ASSERT_EQ(title(), title49);

    for (const bool sliding : {false, true}) {
        SCOPED_TRACE(sliding ? "while the slide runs" : "idle");
        moduleState.reviewSlideActive = sliding ? 1 : 0;
        moduleState.slideTick = 0;
        // One copy of the line would add about ten megabytes, twice the limit. The measurement
        // starts after the first tick has set the title, so it covers the repeated ticks.
        const PeakMemory memory;
        tick(8);
        EXPECT_LT(memory.growthInMegabytes(), 5);
        EXPECT_EQ(title(), title49);
    }
}

TEST_F(TimerTick, AnEmptyTodayListGivesTheNoReminderTitleAndTheFirstIcon) {
    // 1 May is tomorrow here, so a reminder exists while the Today list is empty.
    writeReminders({reminderLine(1, 5, "Mama")});
    TForm1& f = start();
    for (int i = 0; i < 3; ++i) {
        tick();
        EXPECT_EQ(title(), "Žiadny záznam.");
        EXPECT_EQ(moduleState.trayIconAlternate, 0);
        EXPECT_EQ(f.TrayIconImage(), f.Image2);
    }
}

TEST_F(TimerTick, WithTodayLinesTheIconAlternatesOnEveryTick) {
    writeReminders({reminderLine(30, 4, "Zubár")});
    TForm1& f = start();
    tick();
    const auto first = f.TrayIconImage();
    tick();
    EXPECT_NE(f.TrayIconImage(), first);
    tick();
    EXPECT_EQ(f.TrayIconImage(), first);
}

TEST_F(TimerTick, ANewDayRebuildsTheListsOnTheFirstTickOfThatDay) {
    struct Case {
        const char* what;
        CalendarDate day;
        platform::TimeOfDay time;
        const char* weekday;
        const char* today;
    };
    // The turn has to be found by the date and not by a time of 0:00:00. The last case jumps from
    // 30 April to 2 May at 9:30, passing over 1 May, and "Plyn" has to be up at once.
    const Case cases[] = {
        {"at midnight", {2004, 5, 1}, {0, 0, 0, 3}, "Sobota", "Mama"},
        {"a skipped second later", {2004, 5, 1}, {0, 0, 1, 0}, "Sobota", "Mama"},
        {"a day later", {2004, 5, 2}, {9, 30, 0, 0}, "Nedeľa", "Plyn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setToday(2004, 4, 30, 23, 59, 59);
        writeReminders(
            {reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn")});
        TForm1& f = start();
        tick();
        EXPECT_EQ(utf8Lines(*f.ListBox1).size(), 1u);
        clock_.set(c.day, c.time);
        tick();
        EXPECT_EQ(moduleState.viewDay, c.day.day);
        EXPECT_EQ(moduleState.viewMonth, c.day.month);
        EXPECT_EQ(utf8(f.Panel4->caption()), c.weekday);
        EXPECT_EQ(f.Panel2->caption(), platform::shortDateText(c.day));
        ASSERT_EQ(f.ListBox1->lineCount(), 1);
        EXPECT_NE(utf8(f.ListBox1->line(0)).find(c.today), std::string::npos);
        // Set to the new count at the turn of the day, then stepped by the same tick.
        EXPECT_EQ(moduleState.titleCursor, 0.75f);
        form_.reset();
    }
}

TEST_F(TimerTick, MidnightOnTheSameDateChangesNothing) {
    setToday(2004, 4, 30, 0, 0, 0);
    writeReminders({reminderLine(30, 4, "Zubár")});
    TForm1& f = start();
    // A marker that rebuilding the lists would remove. The time is midnight, but the date is the
    // one the form started on, so no rebuild is due.
    f.ListBox4->addLine("month view line");
    tick();
    EXPECT_EQ(f.ListBox4->lineCount(), 1);
}

TEST_F(TimerTick, MidnightLeavesSearchResultsAndTheMonthListAsTheyAre) {
    // Both cases leave two lines in ListBox4 and "2" in Panel13, so they can share the checks
    // after midnight. The first sets that state by hand; the second goes through the buttons and
    // picks December, which has two reminders in the file below.
    const struct {
        const char* what;
        std::function<void(TForm1&)> fillOthers;
        platform::Color colour;
    } cases[] = {
        {"search results",
         [](TForm1& f) {
             // As the search leaves them.
             moduleState.searchState = SearchState::shown;
             f.ListBox4->clearLines();
             f.ListBox4->addLine(w("  5 12 Mikuláš"));
             f.ListBox4->addLine(w(" 24 12 Štedrý deň"));
             f.ListBox4->setFontColor(platform::colors::red);
             f.Panel13->show();
             f.Panel13->setCaption("2");
         },
         platform::colors::red},
        {"the month view",
         [](TForm1& f) {
             f.BB13MouseMove();
             f.BB3->click();
             f.M->click();
             chooseIn(*f.ComboBox2, "12");
             f.BB5->click();
         },
         platform::colors::lightBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setToday(2004, 4, 30, 23, 59, 59);
        writeReminders({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"),
                        reminderLine(3, 5, "Kino"), reminderLine(4, 5, "Auto"),
                        reminderLine(5, 12, "Mikuláš"), reminderLine(24, 12, "Štedrý deň")});
        TForm1& f = start();
        c.fillOthers(f);
        // Taken before midnight, because the tick has to move the date and the day lists on and
        // yet leave these values alone.
        const Lines others = f.ListBox4->lines().toVector();
        ASSERT_EQ(others.size(), 2u);
        const int searchState = moduleState.searchState;
        const int monthViewMode = moduleState.monthViewMode;

        clock_.set({2004, 5, 1}, {0, 0, 0, 0});
        tick();

        EXPECT_EQ(f.ListBox4->lines(), others);
        EXPECT_EQ(f.ListBox4->fontColor(), c.colour);
        EXPECT_EQ(f.Panel13->caption(), "2");
        EXPECT_EQ(moduleState.searchState, searchState);
        EXPECT_EQ(moduleState.monthViewMode, monthViewMode);
        expectViewDateIs({2004, 5, 1});
        expectWindowShows({2004, 5, 1}, 3);
        EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(1, 5, "Mama", "Sobota")});
        EXPECT_EQ(utf8Lines(*f.ListBox3), Lines{dayLine(3, 5, "Kino", "Pondelok")});
        form_.reset();
    }
}

TEST_F(TimerTick, WithNothingShownTheExitPanelCountsDownAndClosesOnTheEighthTick) {
    writeReminders({reminderLine(24, 12, "Vianoce")}); // nothing near: nothing shown
    TForm1& f = start();
    // The countdown starts at 8 and drops before it is shown: tick 1 shows 7, tick 7 shows 1, and
    // tick 8 shows 0 and closes the window.
    for (int expected = 7; expected >= 1; --expected) {
        tick();
        EXPECT_EQ(f.P10->caption(), std::to_string(expected));
        EXPECT_TRUE(f.isVisible());
    }
    EXPECT_FALSE(f.P10->isHidden());
    EXPECT_FALSE(f.ST->isHidden());
    EXPECT_FALSE(f.BBB1->isHidden());
    EXPECT_FALSE(f.BBB2->isHidden());
    EXPECT_FALSE(f.BB->isEnabled());
    // The countdown swaps the banner's mouse handler; stopping it gives back BB13MouseMove, as the
    // next test checks.
    EXPECT_EQ(f.Panel1->onMouseMove.name, "ListBox1MouseMove");
    tick();
    EXPECT_EQ(f.P10->caption(), "0");
    EXPECT_FALSE(f.isVisible());
}

TEST_F(TimerTick, NoStopsTheCountdownForTheRestOfTheRun) {
    writeReminders({reminderLine(24, 12, "Vianoce")});
    TForm1& f = start();
    tick(3);
    f.BBB2->click();
    EXPECT_TRUE(f.P10->isHidden());
    EXPECT_TRUE(f.BBB1->isHidden());
    EXPECT_TRUE(f.BBB2->isHidden());
    EXPECT_TRUE(f.ST->isHidden());
    EXPECT_TRUE(f.BB->isEnabled());
    EXPECT_EQ(f.Panel1->onMouseMove.name, "BB13MouseMove");
    // Three ticks took the count from 8 to 5, so ten more would have closed the window had it gone
    // on. The 5 below also shows that stopping does not reset it.
    tick(10);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(moduleState.exitCountdown, 5);
}

TEST_F(TimerTick, YesEndsTheProgramAtOnce) {
    writeReminders({reminderLine(24, 12, "Vianoce")});
    TForm1& f = start();
    tick();
    ASSERT_FALSE(f.P10->isHidden());
    f.BBB1->click();
    EXPECT_FALSE(f.isVisible());
}

// A file without a single reminder: the window stays, with the command buttons in view.
TEST_F(TimerTick, AFirstStartWithoutAnyReminderStaysOpen) {
    const struct {
        const char* what;
        std::function<void(TempWorkDir&)> prepare;
    } cases[] = {
        {"no data folder yet", [](TempWorkDir&) {}},
        {"an empty reminder file", [](TempWorkDir& dir) { dir.write("DATA/PAMATAJ.ANO", ""); }},
        {"only empty lines", [](TempWorkDir& dir) { dir.write("DATA/PAMATAJ.ANO", "\r\n\r\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare(dir_);
        TForm1& f = start();
        // Well past the eight ticks that close a window with nothing shown; exitCountdown still at
        // 8 shows that counting did not begin.
        tick(20);
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(f.P10->isHidden());
        EXPECT_TRUE(f.BB->isEnabled());
        EXPECT_TRUE(f.Panel1->isHidden());
        for (platform::Control* button : f.commandButtons()) {
            EXPECT_FALSE(button->widget().isHidden())
                << button->widget().objectName().toStdString();
        }
        EXPECT_EQ(f.Panel1->onMouseMove.name, "BB13MouseMove");
        EXPECT_EQ(moduleState.exitCountdown, 8);
        EXPECT_EQ(moduleState.remindersShown, 0);
        form_.reset();
        // Done once the form is gone, so the next case prepares its folder from nothing.
        std::filesystem::remove_all(dir_.path() / "DATA");
    }
}

// The automatic exit comes back with the first reminder, from the countdown's start, unless the
// reminder is near enough to show.
TEST_F(TimerTick, TheAutomaticExitReturnsAsSoonAsAReminderExists) {
    // Enters the reminder through the form's own buttons and boxes. The second case changes the
    // file and calls reminderFileChanged() instead, so the exit is checked for a reminder arriving
    // either way.
    const auto saveNew = [](TForm1& f, const char* day, const char* month) {
        f.BB7->click();
        f.ComboBox1->setCaption(day);
        f.ComboBox2->setCaption(month);
        f.Edit1->setCaption(w("Vianočné pohľadnice"));
        f.BB8->click();
        f.BB9->click();
    };
    const struct {
        const char* what;
        std::function<void(TForm1&, TempWorkDir&)> add;
        bool shown;
    } cases[] = {
        {"a new reminder for December", [&](TForm1& f, TempWorkDir&) { saveNew(f, "24", "12"); },
         false},
        {"a line another program wrote",
         [](TForm1& f, TempWorkDir& dir) {
             dir.write("DATA/PAMATAJ.ANO", w(reminderLine(24, 12, "Vianoce")) + "\r\n");
             f.reminderFileChanged();
         },
         false},
        {"a new reminder for today", [&](TForm1& f, TempWorkDir&) { saveNew(f, "30", "4"); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dir_.write("DATA/PAMATAJ.ANO", "");
        TForm1& f = start();
        // With no reminder these ticks must leave the count at 8, so the first tick after the
        // reminder arrives shows 7 and not 4.
        tick(3);
        c.add(f, dir_);
        ASSERT_EQ(f.ListBox5->lineCount(), 1);
        if (c.shown) {
            tick(10);
            EXPECT_TRUE(f.P10->isHidden());
            EXPECT_TRUE(f.isVisible());
        } else {
            for (int expected = 7; expected >= 1; --expected) {
                tick();
                EXPECT_EQ(f.P10->caption(), std::to_string(expected));
            }
            EXPECT_FALSE(f.BB->isEnabled());
            EXPECT_TRUE(f.isVisible());
            tick();
            EXPECT_FALSE(f.isVisible());
        }
        form_.reset();
    }
}

// The exit panel gives way when the file loses its last reminder, and comes back with the next.
TEST_F(TimerTick, AFileThatLosesItsLastReminderStopsTheCountdown) {
    writeReminders({reminderLine(24, 12, "Vianoce")});
    TForm1& f = start();
    tick(3);
    ASSERT_EQ(f.P10->caption(), "5");
    dir_.write("DATA/PAMATAJ.ANO", "");
    f.reminderFileChanged();
    ASSERT_EQ(f.ListBox5->lineCount(), 0);
    tick(10);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.P10->isHidden());
    EXPECT_TRUE(f.BB->isEnabled());
    EXPECT_EQ(f.Panel1->onMouseMove.name, "BB13MouseMove");
    EXPECT_EQ(moduleState.remindersShown, 0);

    writeReminders({reminderLine(24, 12, "Vianoce")});
    f.reminderFileChanged();
    // The count was held at 5 through the ten ticks without a reminder and goes on from there,
    // giving 4 and not 7.
    tick();
    EXPECT_FALSE(f.P10->isHidden());
    EXPECT_EQ(f.P10->caption(), "4");
}

TEST_F(TimerTick, TheReviewListSlidesInWhileTheDayListsSlideOut) {
    TForm1& f = start();
    f.BBB2->click();
    moduleState.reviewSlideActive = 1;
    moduleState.slideTick = 0;
    tick();
    EXPECT_EQ(f.ListBox1->left(), -10);
    EXPECT_EQ(f.ListBox2->left(), 0);
    EXPECT_EQ(f.Timer1->interval(), 1);
    // The values fit a step of 10 a tick, with each list setting off ten ticks after the one
    // before. After 59 ticks ListBox1 is at -590 and ListBox2 at -10 × (59 - 10) = -490; after the
    // first tick ListBox2 had therefore not moved from 0.
    tick(58);
    EXPECT_EQ(moduleState.slideTick, 59u);
    EXPECT_EQ(f.ListBox1->left(), -590);
    EXPECT_EQ(f.ListBox2->left(), -490);
    EXPECT_EQ(f.ListBox3->left(), -390);
    EXPECT_EQ(f.ListBox4->left(), -290);
    EXPECT_TRUE(f.ListBox5->isHidden());
    EXPECT_EQ(f.ListBox5->top(), -208);
    // ListBox1 is already at its end and stays there, while ListBox4 is 300 behind and needs 30
    // more ticks, so 34 are enough for the four lists. In the same stretch ListBox5 comes into
    // view, and at tick 93 the slide switches itself off.
    tick(34);
    EXPECT_EQ(moduleState.slideTick, 93u);
    for (auto* list : {f.ListBox1, f.ListBox2, f.ListBox3, f.ListBox4}) {
        EXPECT_EQ(list->left(), -590);
    }
    EXPECT_FALSE(f.ListBox5->isHidden());
    EXPECT_EQ(f.ListBox5->top(), 2);
    EXPECT_EQ(moduleState.reviewSlideActive, 0);
    // The timer runs at an interval of 1 during the slide; the first tick after it restores 1000.
    tick();
    EXPECT_EQ(f.Timer1->interval(), 1000);

    // After a review the list waits higher up, and the slide then ends at -2.
    f.ListBox5->setTop(-232);
    moduleState.reviewSlideActive = 1;
    moduleState.slideTick = 0;
    // From -232 the list travels 230 where it travelled 210 from -208, hence the end 4 higher.
    tick(93);
    EXPECT_EQ(f.ListBox5->top(), -2);
}

TEST_F(TimerTick, WhileTheSlideRunsTheTitleStaysOnTheFirstTodayLine) {
    writeReminders({reminderLine(30, 4, "Auto"), reminderLine(30, 4, "Banka")});
    start();
    moduleState.reviewSlideActive = 1;
    // Without the slide the first tick would show the last line, "Banka". The cursor has to stay
    // put, so that the walk can go on from the same place afterwards.
    const float cursor = moduleState.titleCursor;
    tick(5);
    EXPECT_EQ(title(), "Auto");
    EXPECT_EQ(moduleState.titleCursor, cursor);
}

TEST_F(TimerTick, TheHiddenSequenceShowsTheDedicationForSevenTicks) {
    writeReminders({reminderLine(30, 4, "Zubár")});
    TForm1& f = start();
    f.Panel4DblClick();
    EXPECT_TRUE(f.Panel3->isHidden());
    EXPECT_FALSE(f.BB77->isHidden());
    f.Panel2Click();
    // One tick between the second and third steps is allowed; the next test shows that two are too
    // many.
    tick();
    f.BB77Click();
    EXPECT_TRUE(f.BB77->isHidden());
    EXPECT_FALSE(f.Panel3->isHidden());
    f.Panel2Click(); // the click that comes with the double click changes nothing
    f.Panel2DblClick();
    EXPECT_EQ(moduleState.secretClickState, 4);
    const Lines dedication{utf8(w(dedicationText))};
    EXPECT_EQ(w(dedicationText).size(), 44u);
    for (auto* list : {f.ListBox1, f.ListBox2, f.ListBox3, f.ListBox4}) {
        EXPECT_EQ(utf8Lines(*list), dedication);
    }
    EXPECT_EQ(moduleState.titleCursor, 1.0f);
    // The dedication stands for six ticks; the seventh clears the state and brings the day's own
    // lines back.
    tick(6);
    EXPECT_EQ(utf8Lines(*f.ListBox1), dedication);
    tick();
    EXPECT_EQ(moduleState.secretClickState, 0);
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(30, 4, "Zubár", "Piatok")});
}

TEST_F(TimerTick, TheHiddenSequenceGivesUpWhenAStepComesLate) {
    start();
    form().BBB2->click();
    form().Panel4DblClick();
    // How long a step may wait depends on the state: after the first step one tick ends the
    // sequence, after the second it takes two, and rebuilding the day lists drops it at once
    // without a tick.
    tick();
    EXPECT_EQ(moduleState.secretClickState, 0);
    EXPECT_FALSE(form().BB77->isHidden()); // the button stays in the clock's place

    form().Panel4DblClick();
    form().Panel2Click();
    EXPECT_EQ(moduleState.secretClickState, 2);
    tick(2);
    EXPECT_EQ(moduleState.secretClickState, 0);

    form().Panel4DblClick();
    form().Panel2Click();
    form().RebuildDayLists();
    EXPECT_EQ(moduleState.secretClickState, 0);
}

} // namespace

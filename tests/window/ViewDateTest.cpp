/*
 * Drives the window through command sequences after its date boxes were typed over, and checks
 * which date it then shows. abandonNewReminder and chooseJune make the boxes disagree with the
 * screen in two ways, one with the mode left and one with date entry still open. The first test
 * runs a table of commands against such a window, the second reads the boxes that the insert
 * commands preset, and the last covers the day step that does start from the boxes. Table cases
 * get a fresh window from startWith and drop it with form_.reset().
 */
#include "tests/window/EditingFixture.h"

#include "platform/system/Application.h"
#include "platform/system/Timer.h"
#include "tests/window/DateBoxInput.h"

#include <QTest>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Today is Friday 30 April 2004. What the user types into the date boxes is a draft: until OK
// applies it, the panels, every list and the title show the date on the screen, whatever the
// boxes were last given and whichever command rebuilds the lists.

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

class ViewDate : public Editing {
protected:
    // Lines for the days around 29 and 30 April, and for June, where a draft of month 6 would
    // take the lists.
    const Lines reminders = {
        reminderLine(8, 4, "Osmy"),      reminderLine(9, 4, "Deviaty"),
        reminderLine(29, 4, "Banka"),    reminderLine(30, 4, "Zubár"),
        reminderLine(1, 5, "Mama"),      reminderLine(2, 5, "Plyn"),
        reminderLine(4, 5, "Kino"),      reminderLine(30, 6, "Leto"),
        reminderLine(1, 7, "Dovolenka"), reminderLine(2, 7, "Chata"),
    };

    void tick() { form().Timer1->tick(); }
    static std::string title() { return text::toUtf8(platform::Application::instance().title()); }

    // The new reminder opened with its button, the boxes typed over, and the mode left unsaved.
    static void abandonNewReminder(TForm1& f, const std::string& day, const std::string& month) {
        f.BB13MouseMove();
        f.BB7->click();
        typeInto(*f.ComboBox1, day);
        typeInto(*f.ComboBox2, month);
        f.BB9->click();
        f.BB13MouseMove();
    }
    // Date entry opened and June chosen, without OK.
    static void chooseJune(TForm1& f) {
        f.BB13MouseMove();
        f.BB3->click();
        // Only the month is typed, so the day box keeps 30 and the draft is 30 June.
        typeInto(*f.ComboBox2, "6");
    }
    static void pressEsc(TForm1& f) { QTest::keyClick(&f, Qt::Key_Escape); }
};

TEST_F(ViewDate, EveryRebuildShowsTheAppliedDateAfterTypedBoxesWereAbandoned) {
    // run is the sequence of commands, shown the date the window must then be on, and todayText
    // the title after one more tick. The date differs from 30 April in just two cases, the step
    // back and midnight.
    const struct {
        const char* what;
        std::function<void(TForm1&)> run;
        CalendarDate shown;
        const char* todayText;
    } cases[] = {
        {"a new reminder's day box typed, Zruš, then a step back",
         [](TForm1& f) {
             // The step back goes from 30 April to 29 April, Banka. Counted from the typed 9 April
             // it would land on 8 April and show Osmy.
             abandonNewReminder(f, "9", "4");
             f.BB1->click();
         },
         {2004, 4, 29},
         "Banka"},
        {"June chosen in date entry, review entered and left, then Esc",
         [](TForm1& f) {
             chooseJune(f);
             f.BB11->click();
             f.BB12->click();
             pressEsc(f);
         },
         {2004, 4, 30},
         "Zubár"},
        {"a new reminder's boxes set to 30 and 6, Zruš, then an edit of a Today line saved",
         [](TForm1& f) {
             abandonNewReminder(f, "30", "6");
             open(*f.ListBox1, "30.4.  Zubár");
             f.BB5->click();
         },
         {2004, 4, 30},
         "Zubár"},
        {"June listed in the month view, one of its lines edited and saved",
         [](TForm1& f) {
             chooseJune(f);
             f.M->click();
             f.BB5->click();
             // The month view lists June from the box, so its line can be opened, but saving it
             // must bring the lists back to 30 April.
             open(*f.ListBox4, "30.6.  Leto");
             f.BB5->click();
         },
         {2004, 4, 30},
         "Zubár"},
        {"June chosen, then a Tomorrow line deleted with the Delete key",
         [](TForm1& f) {
             chooseJune(f);
             deleteWithKey(*f.ListBox2, "1.5.  Mama");
         },
         {2004, 4, 30},
         "Zubár"},
        {"June chosen, then a line of the day after deleted from its menu",
         [](TForm1& f) {
             chooseJune(f);
             click(*f.ListBox3, lineStartingWith(*f.ListBox3, "2.5.  Plyn"));
             f.MenuItem2Click();
         },
         {2004, 4, 30},
         "Zubár"},
        {"a new reminder's day box typed, then a search ended by going to a date",
         [](TForm1& f) {
             abandonNewReminder(f, "9", "4");
             f.BB14->click();
             f.BB3->click();
         },
         {2004, 4, 30},
         "Zubár"},
        {"June chosen, a search opened, then ended by a new reminder",
         [](TForm1& f) {
             chooseJune(f);
             f.BB14->click();
             f.BB7->click();
         },
         {2004, 4, 30},
         "Zubár"},
        {"June chosen, the month view opened and left with Späť",
         [](TForm1& f) {
             chooseJune(f);
             f.M->click();
             f.BB4->click();
         },
         {2004, 4, 30},
         "Zubár"},
        {"a new reminder's day box typed, then the dedication's seven ticks",
         [this](TForm1& f) {
             abandonNewReminder(f, "9", "4");
             f.Panel4DblClick();
             f.Panel2Click();
             f.BB77Click();
             f.Panel2DblClick();
             for (int i = 0; i < 7; ++i) {
                 tick();
             }
         },
         {2004, 4, 30},
         "Zubár"},
        {"a new reminder's day box typed, then the file changed by someone else",
         [this](TForm1& f) {
             abandonNewReminder(f, "9", "4");
             Lines changed = reminders;
             changed.push_back(reminderLine(3, 5, "Ručne"));
             // Written under another name and renamed over the reminder file, so the file is
             // replaced in one step and not seen half written. The handler is then called
             // directly, without waiting for a watch to report the change.
             dir_.write("DATA/PAMATAJ.ANO.editor", fileOf(changed));
             fs::rename(dir_.path() / "DATA/PAMATAJ.ANO.editor", dir_.path() / "DATA/PAMATAJ.ANO");
             f.reminderFileChanged();
         },
         {2004, 4, 30},
         "Zubár"},
        {"June chosen, then Obnoviť",
         [](TForm1& f) {
             chooseJune(f);
             f.BB6->click();
         },
         {2004, 4, 30},
         "Zubár"},
        {"June chosen, then a new reminder saved",
         [](TForm1& f) {
             f.BB13MouseMove();
             f.BB7->click();
             typeInto(*f.ComboBox2, "6");
             type(f.Edit1, "Nový");
             f.BB8->click();
         },
         {2004, 4, 30},
         "Zubár"},
        {"June chosen, then midnight",
         [this](TForm1& f) {
             chooseJune(f);
             // One second past midnight. Today becomes 1 May, not a day in June, although June was
             // chosen in the box.
             clock_.set({2004, 5, 1}, {0, 0, 1, 0});
             tick();
         },
         {2004, 5, 1},
         "Mama"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The midnight case moves the clock to May, so the start time is set anew for each case.
        clock_.set({2004, 4, 30}, {10, 0, 0, 0});
        TForm1& f = startWith(reminders);
        c.run(f);

        EXPECT_TRUE(messages_.texts.empty());
        expectWindowShows(c.shown);
        // A list with lines, so that what they say is checked at all.
        EXPECT_FALSE(f.ListBox1->lines().empty());
        EXPECT_FALSE(f.ListBox4->lines().empty());
        // The title and the tray's tip come from the Today lines.
        tick();
        // The shown dates have a single reminder each, so the title has one possible text and does
        // not depend on which line is up.
        EXPECT_EQ(title(), c.todayText);
        form_.reset();
        messages_.texts.clear();
    }
}

TEST_F(ViewDate, TheInsertCommandsPresetTheDaysAfterTheShownDate) {
    const struct {
        const char* what;
        std::function<void(TForm1&)> insert;
        const char *day, *month;
    } cases[] = {
        {"Vlož (D)", [](TForm1& f) { f.Vlo1Click(); }, "30", "4"},
        {"Vlož (Z)", [](TForm1& f) { f.Vlo2Click(); }, "1", "5"},
        {"Insert in the day after", [](TForm1& f) { QTest::keyClick(f.ListBox3, Qt::Key_Insert); },
         "2", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TForm1& f = startWith(reminders);
        // With 9 June in the boxes the presets must still count from 30 April: the day itself
        // gives 30 and 4, one day on 1 and 5, two days on 2 and 5. Taken from the boxes they would
        // be 9, 10 and 11 June.
        abandonNewReminder(f, "9", "6");
        c.insert(f);
        EXPECT_EQ(f.ComboBox1->caption(), c.day);
        EXPECT_EQ(f.ComboBox2->caption(), c.month);
        form_.reset();
    }
}

TEST_F(ViewDate, ADayStepDuringDateEntryStillStartsFromTheBoxes) {
    TForm1& f = startWith(reminders);
    chooseJune(f);
    f.BB2->click();
    // Here the boxes do count, because date entry is still open: 30 June plus one day is 1 July,
    // where a step from the screen's 30 April would give 1 May.
    expectWindowShows({2004, 7, 1});
    expectViewDateIs({2004, 7, 1});
    // The Today list must follow to the new date, weekday included: 1 July 2004 is a Thursday,
    // Štvrtok.
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(1, 7, "Dovolenka", "Štvrtok")});
}

} // namespace

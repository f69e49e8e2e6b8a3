/*
 * Drives the form through its month view and checks both what the controls show and the flags in
 * moduleState. Each path starts from a reminder file, opens the mode with clicks, puts a month
 * into ComboBox2 and clicks BB5, which fills ListBox4 and sets the count in Panel13. The listing
 * must leave the view date alone, and a repeated BB5 must replace the list rather than add to it.
 * A day step or a return to today empties the list but keeps the mode on.
 */
#include "tests/window/WindowFixture.h"

#include "data/Calendar.h"
#include "data/Text.h"
#include "tests/window/DateBoxInput.h"

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

class MonthView : public WindowFixture {
protected:
    // Date entry opened from the command buttons, then "Zobraz mesiac".
    TForm1& openMonthView() {
        TForm1& f = start();
        f.BB13MouseMove();
        f.BB3->click();
        f.M->click();
        return f;
    }

    // The expected counts rest on this mix: two reminders in month 12, one each in months 4, 5 and
    // 1, none in month 6, and one line with no date. Call it before the form starts, as the tests
    // here do.
    void writeYear() {
        writeReminders({reminderLine(24, 12, "Štedrý deň"), reminderLine(30, 4, "Zubár"),
                        reminderLine(5, 12, "Mikuláš"), "poznámka bez dátumu",
                        reminderLine(3, 5, "Kino"), reminderLine(1, 1, "Nový rok")});
    }
};

TEST_F(MonthView, TurnsTheDateBoxesIntoOneMonthBox) {
    writeYear();
    TForm1& f = start();
    // Without this check the empty list expected after the clicks would prove nothing, since it
    // might have been empty from the start.
    ASSERT_FALSE(f.ListBox4->lines().empty());
    f.BB13MouseMove();
    f.BB3->click();
    f.M->click();

    EXPECT_TRUE(f.ListBox4->lines().empty());
    EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::lightBlue);
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{f.M, f.ComboBox1, f.ComboBox3, f.Panel5, f.Panel7}) {
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    }
    for (QWidget* shown :
         std::initializer_list<QWidget*>{f.Panel6, f.ComboBox2, f.Panel13, f.BB4, f.BB5}) {
        EXPECT_TRUE(shown->isVisible()) << shown->objectName().toStdString();
    }
    EXPECT_EQ(f.Panel13->caption(), "0");
    EXPECT_EQ(moduleState.monthViewMode, 1);
    EXPECT_EQ(moduleState.dateEntryMode, 1);
}

TEST_F(MonthView, OkListsTheRemindersOfTheMonthInFileOrder) {
    writeYear();
    for (const BoxInput how : {BoxInput::typed, BoxInput::chosen}) {
        SCOPED_TRACE(nameOf(how));
        TForm1& f = openMonthView();
        // Taken once the mode is open but before BB5, so a later difference can only come from
        // listing the month.
        const Lines today = f.ListBox1->lines().toVector();
        enterInto(*f.ComboBox2, "12", how);
        f.BB5->click();

        // The text field keeps its separating blank; the unreadable line is no reminder.
        EXPECT_EQ(utf8Lines(*f.ListBox4), (Lines{"5.12.  Mikuláš", "24.12.  Štedrý deň"}));
        EXPECT_EQ(f.Panel13->caption(), "2");
        EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::lightBlue);
        // The view date and the other lists stay; the month box still writes the fields.
        EXPECT_EQ(f.ListBox1->lines(), today);
        EXPECT_EQ(f.Panel2->caption(), "30.04.2004");
        EXPECT_EQ(moduleState.viewDate, encodeDate(2004, 4, 30));
        EXPECT_EQ(moduleState.viewMonth, 12);
        EXPECT_EQ(moduleState.monthViewMode, 1);
        EXPECT_EQ(moduleState.dateEntryMode, 1);
        form_.reset();
    }
}

TEST_F(MonthView, AMonthWithoutRemindersOrATextThatIsNoMonthListsNothing) {
    writeYear();
    // "6" is a valid month in which writeYear has nothing; "13" and "0" lie outside 1 to 12, "abc"
    // is no number and "" is no entry. All five must end in the same empty list and a count of 0.
    for (const char* month : {"6", "13", "abc", "", "0"}) {
        SCOPED_TRACE(std::string("\"") + month + "\"");
        TForm1& f = openMonthView();
        typeInto(*f.ComboBox2, month);
        f.BB5->click();
        EXPECT_TRUE(f.ListBox4->lines().empty());
        EXPECT_EQ(f.Panel13->caption(), "0");
        form_.reset();
    }
}

TEST_F(MonthView, AnEmptyReminderFileListsNothing) {
    writeReminders({});
    TForm1& f = openMonthView();
    chooseIn(*f.ComboBox2, "12");
    f.BB5->click();
    EXPECT_TRUE(f.ListBox4->lines().empty());
    EXPECT_EQ(f.Panel13->caption(), "0");
}

TEST_F(MonthView, OkAgainListsOnceAndAnotherMonthReplacesTheList) {
    writeYear();
    TForm1& f = openMonthView();
    chooseIn(*f.ComboBox2, "12");
    f.BB5->click();
    f.BB5->click();
    EXPECT_EQ(utf8Lines(*f.ListBox4), (Lines{"5.12.  Mikuláš", "24.12.  Štedrý deň"}));
    EXPECT_EQ(f.Panel13->caption(), "2");

    chooseIn(*f.ComboBox2, "4");
    f.BB5->click();
    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{"30.4.  Zubár"});
    EXPECT_EQ(f.Panel13->caption(), "1");
}

TEST_F(MonthView, ADayStepOrTodayEmptiesTheMonthListUntilOk) {
    writeYear();
    TForm1& f = openMonthView();
    chooseIn(*f.ComboBox2, "12");
    f.BB5->click();
    // The day box still says 30 and the year 2004: the step starts from 30.12.2004.
    f.BB2->click();
    EXPECT_EQ(f.Panel2->caption(), "31.12.2004");
    EXPECT_TRUE(f.ListBox4->lines().empty());
    // The step clears the lines but not the count, so the "2" of the last BB5 stays beside an
    // empty list.
    EXPECT_EQ(f.Panel13->caption(), "2");
    EXPECT_EQ(moduleState.monthViewMode, 1);
    EXPECT_EQ(utf8Lines(*f.ListBox2), Lines{dayLine(1, 1, "Nový rok", "Sobota")});

    f.BB5->click();
    EXPECT_EQ(f.ListBox4->lineCount(), 2);

    f.BB6->click();
    EXPECT_EQ(f.Panel2->caption(), "30.04.2004");
    EXPECT_TRUE(f.ListBox4->lines().empty());
    EXPECT_EQ(moduleState.monthViewMode, 1);
    f.BB5->click();
    EXPECT_EQ(f.ListBox4->lineCount(), 2);
}

} // namespace

#pragma once

// One real window per test: a fresh working directory with the files the test writes, a clock
// the test sets, and message boxes recorded instead of shown.

#include "tests/support/ManualClock.h"
#include "tests/support/RecordedMessages.h"
#include "tests/support/TempWorkDir.h"
#include "window/Kvetolik.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class WindowFixture : public ::testing::Test {
protected:
    WindowFixture();
    ~WindowFixture() override;

    // Writes DATA/PAMATAJ.ANO from UTF-8 lines, each ended by CR LF.
    void writeReminders(const std::vector<std::string>& utf8Lines);
    void writeSettings(std::string_view bytes);
    void setToday(int year, int month, int day, int hours = 10, int minutes = 0, int seconds = 0);

    // Builds the window (the start-up sequence runs) and shows it.
    TForm1& start();
    // The same without waiting for the sort of a file out of order, which goes on beside.
    TForm1& startBesideTheSort();
    // Start-up, and the command buttons brought up as the mouse over the banner does.
    TForm1& startWithButtons();
    TForm1& form() { return *form_; }

    // That the window shows one date: Panel2 (in either of its forms) and Panel4 name it, and
    // every line of the first dayLists day lists (Today, Tomorrow, the day after, Others) is a
    // reminder of the day its list stands for, with that day's weekday. Worked out with the
    // standard calendar, not with the program's rules.
    void expectWindowShows(CalendarDate date, int dayLists = 4);
    // That the view date fields, leapYear and viewDate all name the date.
    static void expectViewDateIs(CalendarDate date);

    // The lines of a list as UTF-8, for readable expectations.
    static std::vector<std::string> utf8Lines(const platform::ListBox& list);
    // The marked lines of a check list, in its order, as UTF-8.
    static std::vector<std::string> checkedLines(const platform::CheckListBox& list);
    static std::string utf8(std::string_view windows1250);
    static std::string w(std::string_view utf8); // UTF-8 to Windows-1250

    TempWorkDir dir_;
    ManualClock clock_{{2004, 4, 30}, {10, 0, 0, 0}};
    RecordedMessages messages_;
    std::unique_ptr<TForm1> form_;
};

// A reminder line as the new-reminder save composes it, in UTF-8.
std::string reminderLine(int day, int month, std::string_view utf8Text);
// A day-list line in UTF-8: the date prefix and the text, then the weekday at column 71.
std::string dayLine(int day, int month, std::string_view utf8Text, std::string_view weekday);

#pragma once

// The day steps of the view date. They work on the three fields with the month table and a leap
// flag the caller passes in, not on date values: the date boxes can hand them a day the month
// lacks (31.4.), which a step then carries on by one and the calendar refuses later.

#include <string>

struct DayMonthYear {
    int day = 0;
    int month = 0;
    int year = 0;

    friend bool operator==(const DayMonthYear&, const DayMonthYear&) = default;
};

// The day after; the last day of a month is found by equality only, so a day beyond the
// month's length just grows by one.
DayMonthYear NextDay(int day, int month, int year, int leap);
// The day before.
DayMonthYear PreviousDay(int day, int month, int year, int leap);

// "5.3.2004": decimal, no leading zeros, no blanks.
std::string dateText(const DayMonthYear& date);

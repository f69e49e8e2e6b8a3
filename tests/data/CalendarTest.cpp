/*
 * Pins down the calendar arithmetic with fixed tables: dates to day numbers and back, weekdays,
 * leap years, month lengths and the text of a date. The functions feed one another, so some checks
 * chain them: monthKindOf and leapYearOf give the two arguments of monthLength, and the two
 * carries together turn month 12 into month 1. Many tables go one step past the valid range, to
 * fix what happens there.
 */
#include "data/Calendar.h"
#include "data/Text.h"

#include <gtest/gtest.h>

namespace {

// An invalid date is reported as a failure but does not stop the test, which goes on with 0, the
// value of 30 December 1899.
DateValue dateOf(int year, int month, int day) {
    const std::optional<DateValue> date = encodeDate(year, month, day);
    EXPECT_TRUE(date.has_value()) << day << "." << month << "." << year;
    return date.value_or(0);
}

TEST(Calendar, DateValuesCountDaysFromTheEndOf1899) {
    struct Case {
        int year, month, day;
        DateValue value;
        int weekday;
    };
    // Day 0 is 30 December 1899, a Saturday, so 1 January 1900 is 2. Weekdays run from 1 for
    // Sunday to 7 for Saturday. The last row holds the first and the last date accepted.
    const Case cases[] = {
        {1899, 12, 30, 0, 7},     {1900, 1, 1, 2, 2},         {1970, 1, 1, 25569, 5},
        {2003, 12, 31, 37986, 4}, {2004, 4, 30, 38107, 6},    {2000, 2, 29, 36585, 3},
        {1, 1, 1, -693593, 2},    {9999, 12, 31, 2958465, 6},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encodeDate(c.year, c.month, c.day), c.value) << c.day << "." << c.month;
        const CalendarDate back = decodeDate(c.value);
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
        EXPECT_EQ(weekdayNumber(c.value), c.weekday) << c.day << "." << c.month << "." << c.year;
    }
}

TEST(Calendar, RefusesDatesTheCalendarDoesNotHave) {
    // 1900 and 2100 have no 29 February, since a century year is a leap year only when 400 divides
    // it. Years 0 and 10000 lie just outside the range.
    const int refused[][3] = {{2004, 4, 31}, {2003, 2, 29}, {1900, 2, 29}, {2100, 2, 29},
                              {2004, 13, 1}, {2004, 0, 1},  {2004, 1, 0},  {2004, 1, 32},
                              {0, 1, 1},     {10000, 1, 1}, {2004, -1, 5}};
    for (const auto& date : refused) {
        EXPECT_EQ(encodeDate(date[0], date[1], date[2]), std::nullopt)
            << date[2] << "." << date[1] << "." << date[0];
    }
    EXPECT_TRUE(encodeDate(2004, 2, 29).has_value());
    EXPECT_TRUE(encodeDate(2000, 2, 29).has_value());
}

TEST(Calendar, WeekdayNames) {
    // Numbers 0 and 8 lie on either side of the week and give an empty name.
    const char* names[] = {"",        "Nedeľa", "Pondelok", "Utorok", "Streda",
                           "Štvrtok", "Piatok", "Sobota",   ""};
    for (int number = 0; number <= 8; ++number) {
        EXPECT_EQ(WeekdayName(number), text::fromUtf8(names[number])) << number;
    }
}

TEST(Calendar, WeekdayNameAfterCountsOnFromTheDatesWeekday) {
    const DateValue saturday = dateOf(2004, 2, 28);
    const DateValue sunday = dateOf(2004, 2, 29);
    const DateValue friday = dateOf(2004, 4, 30);
    struct Case {
        DateValue date;
        int offset;
        const char* name;
    };
    // Here s is the weekday number plus the offset. Names repeat every seven from 1 to 16 and are
    // empty outside that range: Friday is 6, so offset 5 gives 11, which is 4 in the next week,
    // Streda.
    const Case cases[] = {
        {saturday, 0, "Sobota"}, {saturday, 9, "Pondelok"}, // s = 16, the last one named
        {saturday, 8, "Nedeľa"}, {sunday, 6, "Sobota"},     {sunday, 0, "Nedeľa"},
        {sunday, 7, "Nedeľa"},   {friday, 3, "Pondelok"},   {friday, 5, "Streda"},
        {saturday, 10, ""},      {friday, 11, ""},       // s = 17
        {sunday, -1, ""},        {friday, -5, "Nedeľa"}, // s = 0 and s = 1
    };
    for (const Case& c : cases) {
        // Set back to 0 for each case, so that a count left by an earlier call cannot hide a
        // missing one.
        int remindersShown = 0;
        EXPECT_EQ(WeekdayNameAfter(c.date, c.offset, remindersShown), text::fromUtf8(c.name))
            << "weekday " << weekdayNumber(c.date) << " + " << c.offset;
        EXPECT_EQ(remindersShown, 1) << "even when the name is empty";
    }
}

TEST(Calendar, LeapYearsAreGregorian) {
    // The second number is 1 for a leap year and 0 otherwise, the form monthLength takes.
    const int cases[][2] = {{1900, 0}, {1972, 1}, {1975, 0}, {1976, 1}, {2000, 1}, {2003, 0},
                            {2004, 1}, {2100, 0}, {2400, 1}, {3012, 1}, {3016, 1}, {3100, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(leapYearOf(c[0]), c[1]) << c[0];
    }
    EXPECT_EQ(monthLength(monthKindOf(2), leapYearOf(2100)), 28);
    EXPECT_EQ(monthLength(monthKindOf(2), leapYearOf(2000)), 29);
}

TEST(Calendar, MonthKindsCarriesAndLengths) {
    // Kind 0 has 30 days, kind 1 has 31 and kind 2 is February. Months 0 and 13 do not exist and
    // fall to kind 0.
    const int kinds[] = {0, 1, 2, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0}; // months 0 to 13
    const int yearCarries[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 12, 0};
    for (int month = 0; month <= 13; ++month) {
        EXPECT_EQ(monthKindOf(month), kinds[month]) << month;
        EXPECT_EQ(yearCarryOf(month), yearCarries[month]) << month;
    }
    // The carry is 1 from day 27 to day 31 and 0 for anything else, negative days included.
    const int carries[][2] = {{0, 0},  {1, 0},  {26, 0}, {27, 1}, {28, 1},
                              {29, 1}, {30, 1}, {31, 1}, {32, 0}, {-27, 0}};
    for (const auto& c : carries) {
        EXPECT_EQ(monthCarryOf(c[0]), c[1]) << c[0];
    }
    EXPECT_EQ(monthLength(1, 0), 31);
    // The leap year flag counts for February alone: a month of 30 days keeps its length in a leap
    // year.
    EXPECT_EQ(monthLength(0, 1), 30);
    EXPECT_EQ(monthLength(2, 1), 29);
    EXPECT_EQ(monthLength(2, 0), 28);
    // 27 December looks into January.
    EXPECT_EQ(12 + monthCarryOf(27) - yearCarryOf(12), 1);
}

TEST(Calendar, DateTextHasNoLeadingZerosOrBlanks) {
    EXPECT_EQ(dateText({2004, 3, 5}), "5.3.2004");
    EXPECT_EQ(dateText({2004, 1, 9}), "9.1.2004");
    EXPECT_EQ(dateText({1979, 12, 31}), "31.12.1979");
    // The text is made without checking the date: year 0 is printed, though encodeDate refuses it.
    EXPECT_EQ(dateText({0, 12, 31}), "31.12.0");
}

} // namespace

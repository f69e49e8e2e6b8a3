#pragma once

// The calendar rules of the window: date values, weekday names, leap years, the month kinds and
// the two carries that let the day lists look past the end of a month and of a year.

#include <optional>
#include <string>

// Whole days since 30.12.1899 (day 0), the program's date value.
using DateValue = double;

// A date as its three numbers: the view date's fields, today as the clock gives it, the result
// of a day step. The numbers need not name a real date (the date boxes can give 31.4.);
// encodeDate says whether they do.
struct CalendarDate {
    int year = 0;
    int month = 0;
    int day = 0;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// "5.3.2004": decimal, no leading zeros, no blanks.
std::string dateText(const CalendarDate& date);

// Nothing for a date that the Gregorian calendar refuses (31.4., 29.2. of a common year) or that
// lies outside the years 1 to 9999.
std::optional<DateValue> encodeDate(int year, int month, int day);
CalendarDate decodeDate(DateValue date);

// 1 for Sunday, 2 for Monday, ... 7 for Saturday.
int weekdayNumber(DateValue date);

// "Nedeľa" for 1 to "Sobota" for 7 (Windows-1250); the empty text for any other number.
std::string WeekdayName(int number);

// The name of the weekday offset days after date, counted on from the date's weekday number
// through at most 16 (so 8 to 14 wrap once and 15, 16 wrap twice); beyond that the empty text.
// Every call sets remindersShown to 1, whatever it returns.
std::string WeekdayNameAfter(DateValue date, int offset, int& remindersShown);

// 1 for a Gregorian leap year, else 0.
int leapYearOf(int year);
// 1 for the 31-day months, 2 for February, 0 for any other value.
int monthKindOf(int month);
// 1 when the day is 27 to 31: the day lists then look into the next month.
int monthCarryOf(int day);
// 12 in December, so that the month after it is 1.
int yearCarryOf(int month);
// 31, 30, 29 or 28.
int monthLength(int monthKind, int leapYear);

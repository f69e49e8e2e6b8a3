/*
 * Converts dates to day-number values and back, and gives the weekday and month rules. Both
 * directions go through chrono's day count, shifted by dayZero, and weekday numbers start from the
 * same conversion. The month rules use plain integers: leapYearOf and monthKindOf produce the
 * codes that monthLength takes.
 */
#include "data/Calendar.h"

#include "data/Text.h"

#include <array>
#include <chrono>
#include <cmath>

namespace {

using namespace std::chrono;

// 30.12.1899, day 0 of the date values, counted from the epoch of sys_days.
constexpr int dayZero = -25569;

sys_days toSysDays(DateValue date) {
    // Rounding down, not towards zero, keeps fractions before day 0 in their own day: -0.5 becomes
    // -1, which is 29.12.1899.
    return sys_days{days{static_cast<int>(std::floor(date)) + dayZero}};
}

} // namespace

std::optional<DateValue> encodeDate(int year, int month, int day) {
    // Checked before the casts below, since chrono's month and day do not reliably hold numbers
    // above 255.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) {
        return std::nullopt;
    }
    const year_month_day date{std::chrono::year{year},
                              std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) {
        return std::nullopt;
    }
    return static_cast<DateValue>(sys_days{date}.time_since_epoch().count() - dayZero);
}

CalendarDate decodeDate(DateValue date) {
    const year_month_day ymd{toSysDays(date)};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

std::string dateText(const CalendarDate& date) {
    return std::to_string(date.day) + "." + std::to_string(date.month) + "." +
           std::to_string(date.year);
}

int weekdayNumber(DateValue date) {
    return static_cast<int>(weekday{toSysDays(date)}.c_encoding()) + 1;
}

std::string WeekdayName(int number) {
    static const std::array<std::string, 7> names = {
        text::fromUtf8("Nedeľa"),  "Pondelok", "Utorok", "Streda",
        text::fromUtf8("Štvrtok"), "Piatok",   "Sobota",
    };
    return number >= 1 && number <= 7 ? names[static_cast<std::size_t>(number - 1)] : std::string();
}

std::string WeekdayNameAfter(DateValue date, int offset, int& remindersShown) {
    remindersShown = 1;
    const int s = weekdayNumber(date) + offset;
    // Saturday (7) with offset 9 gives 16, and 15 % 7 + 1 is 2, Monday. A negative offset that
    // takes the sum below 1 gives the empty text.
    return s >= 1 && s <= 16 ? WeekdayName((s - 1) % 7 + 1) : std::string();
}

int leapYearOf(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 1 : 0;
}

int monthKindOf(int month) {
    switch (month) {
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12:
        return 1;
    case 2:
        return 2;
    default:
        return 0;
    }
}

int monthCarryOf(int day) {
    return day >= 27 && day <= 31 ? 1 : 0;
}

int yearCarryOf(int month) {
    return month == 12 ? 12 : 0;
}

int monthLength(int monthKind, int leapYear) {
    if (monthKind == 1) {
        return 31;
    }
    if (monthKind == 2) {
        return leapYear == 1 ? 29 : 28;
    }
    // Kind 0 ends here, so a month number outside 1 to 12 also counts as 30 days.
    return 30;
}

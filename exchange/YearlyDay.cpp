#include "exchange/YearlyDay.h"

namespace exchange {

int longestMonth(int month) {
    switch (month) {
    case 2:
        return 29;
    case 4:
    case 6:
    case 9:
    case 11:
        return 30;
    default:
        return 31;
    }
}

std::optional<YearlyDay> yearlyDayOf(int day, int month) {
    if (month < 1 || month > 12 || day < 1) {
        return std::nullopt;
    }
    if (month == 2 && day >= 29) {
        // The day lists look up to a week past a month's end. A day that reaches into March
        // in both kinds of year is one day of the year: in 2000, day 60 is 29.2., 61 1.3. ...
        if (day > 28 + farthestPastTheEnd) {
            return std::nullopt;
        }
        const int dayOfYear = 31 + day;
        return day == 29 ? YearlyDay{2, 29, dayOfYear, false}
                         : YearlyDay{3, dayOfYear - 60, dayOfYear, true};
    }
    const int length = longestMonth(month);
    if (day > length + farthestPastTheEnd) {
        return std::nullopt;
    }
    if (day > length) {
        return YearlyDay{month % 12 + 1, day - length, 0, true};
    }
    return YearlyDay{month, day, 0, false};
}

std::optional<DayAndMonth> reminderDayOfYear(int dayOfYear) {
    if (dayOfYear >= 1 && dayOfYear <= 31) {
        return DayAndMonth{dayOfYear, 1};
    }
    if (dayOfYear >= 32 && dayOfYear <= 62) {
        return DayAndMonth{dayOfYear - 31, 2};
    }
    return std::nullopt;
}

} // namespace exchange

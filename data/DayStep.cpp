/*
 * Steps a date by comparing its day with the length of its month, so a day the month lacks counts
 * as past the end: from 31.4. the steps give 1.5. and 30.4.
 */
#include "data/DayStep.h"

CalendarDate NextDay(const CalendarDate& date, int leap) {
    if (date.day >= monthLength(monthKindOf(date.month), leap)) {
        if (date.month == 12) {
            return {date.year + 1, 1, 1};
        }
        return {date.year, date.month + 1, 1};
    }
    return {date.year, date.month, date.day + 1};
}

CalendarDate PreviousDay(const CalendarDate& date, int leap) {
    const int length = monthLength(monthKindOf(date.month), leap);
    if (date.day > length) {
        return {date.year, date.month, length};
    }
    if (date.day > 1) {
        return {date.year, date.month, date.day - 1};
    }
    if (date.month == 1) {
        return {date.year - 1, 12, 31};
    }
    // January is handled above, so the month before lies in the same year and the one leap flag
    // fits both.
    return {date.year, date.month - 1, monthLength(monthKindOf(date.month - 1), leap)};
}

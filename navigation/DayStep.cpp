/*
 * Moves a date one day either way by carrying between its fields, and formats it as text.
 */
#include "DayStep.h"

#include "Calendar.h"

DayMonthYear NextDay(int day, int month, int year, int leap) {
    if (day == monthLength(monthKindOf(month), leap)) {
        if (month == 12) {
            return {1, 1, year + 1};
        }
        return {1, month + 1, year};
    }
    return {day + 1, month, year};
}

DayMonthYear PreviousDay(int day, int month, int year, int leap) {
    if (day > 1) {
        return {day - 1, month, year};
    }
    if (month == 1) {
        // 1.1.2005 steps back to 31.12.2004; December's length needs no leap flag.
        return {31, 12, year - 1};
    }
    // From 1.3. the leap flag decides between 28.2. and 29.2.
    return {monthLength(monthKindOf(month - 1), leap), month - 1, year};
}

std::string dateText(const DayMonthYear& date) {
    return std::to_string(date.day) + "." + std::to_string(date.month) + "." +
           std::to_string(date.year);
}

#include "data/NewReminder.h"

#include "data/Calendar.h"
#include "data/DateBoxes.h"

#include <cstdio>

namespace {

// A reminder comes back every year, leap or not.
int reminderMonthLength(int month) {
    return monthLength(monthKindOf(month), 1);
}

} // namespace

DayMonth PresetDayMonth(int daysAfter, int viewDay, int viewMonth) {
    if (daysAfter <= 0) {
        return {viewDay, viewMonth};
    }
    const int length = reminderMonthLength(viewMonth);
    const int nextMonth = viewMonth == 12 ? 1 : viewMonth + 1;
    if (viewDay + 1 > length) {
        return {daysAfter, nextMonth};
    }
    if (daysAfter == 1) {
        return {viewDay + 1, viewMonth};
    }
    if (viewDay + 2 > length) {
        return {1, nextMonth};
    }
    return {viewDay + 2, viewMonth};
}

std::optional<DayMonth> ValidDayMonth(std::string_view dayText, std::string_view monthText) {
    // The whole text is read, however long: a number too large for any day saturates and is
    // refused like any other.
    const long long day = boxNumber(dayText);
    const long long month = boxNumber(monthText);
    if (month < 1 || month > 12) {
        return std::nullopt;
    }
    if (day < 1 || day > reminderMonthLength(static_cast<int>(month))) {
        return std::nullopt;
    }
    return DayMonth{static_cast<int>(day), static_cast<int>(month)};
}

std::string withoutLineBreaks(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
            line += ' ';
        } else {
            line += text[i];
        }
    }
    return line;
}

std::string composeReminderLine(const DayMonth& date, std::string_view text) {
    char head[16];
    std::snprintf(head, sizeof head, "%3d%3d ", date.day, date.month);
    return head + withoutLineBreaks(text);
}

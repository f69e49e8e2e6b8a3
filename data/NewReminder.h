#pragma once

// The rules of a new reminder: the dates the insert commands preset, the check of the day and
// month boxes, and the line that a save adds to the reminder file.

#include <optional>
#include <string>
#include <string_view>

struct DayMonth {
    int day = 0;
    int month = 0;

    friend bool operator==(const DayMonth&, const DayMonth&) = default;
};

// The longest reminder text the message box takes.
inline constexpr int reminderTextLimit = 55;

// The day and month daysAfter (0, 1 or 2) days after the view day and month. A reminder has no
// year, so February counts 29 days here.
DayMonth PresetDayMonth(int daysAfter, int viewDay, int viewMonth);

// The day and month of the two box texts, read as the date boxes read their numbers, when they
// make a day of the year (29.2. included); nothing otherwise.
std::optional<DayMonth> ValidDayMonth(std::string_view dayText, std::string_view monthText);

// A reminder is one line of the reminder file: each line break in its text (CR LF, CR or LF)
// becomes one blank. Every other byte stays as it is.
std::string withoutLineBreaks(std::string_view text);

// " 5  3 text": day and month right-aligned in three characters, one blank, the text as typed,
// on one line.
std::string composeReminderLine(const DayMonth& date, std::string_view text);

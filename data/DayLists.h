#pragma once

// The building of the four day lists (today, tomorrow, the day after, others) for the view date:
// every record of the reminder file becomes a display line and goes to at most one list.

#include "data/Calendar.h"
#include "data/PackedLines.h"
#include "data/RecordReader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// searchState: whether the others list holds search results, and whether a rebuild must leave
// them there.
struct SearchState {
    static constexpr int off = 0;
    static constexpr int shown = 1; // results in the others list
    static constexpr int held = 2;  // results kept through a rebuild (or an edit of one of them)
};

struct DayListView {
    int viewDay = 0;
    int viewMonth = 0;
    int leapYear = 0;
    DateValue viewDate = 0;
    int searchState = 0;
    friend bool operator==(const DayListView&, const DayListView&) = default;
};

// Takes a day-list line and the index of the reminder file's line it was composed from (among
// the file's non-empty lines, as the reading loop reads them).
using LineSink = std::function<void(const std::string& line, std::size_t fileLine)>;

// Where the lines go; an empty sink drops its lines.
struct DayListSinks {
    LineSink today;
    LineSink tomorrow;
    LineSink dayAfterTomorrow;
    LineSink others;
};

struct DayListOutcome {
    int monthKind = 0;
    int monthCarry = 0;
    int yearCarry = 0;
    // A line got its weekday name, which is what counts as a reminder shown.
    bool lineComposed = false;
};

// Reads the reminder file and appends each line to its list, in file order; lines of the others
// list are dropped while searchState is held (the list then holds search results). records ends
// holding the last record read, its text field extended by its filler.
DayListOutcome buildDayLists(const DayListView& view, const DayListSinks& sinks,
                             RecordVariables& records);
// The same over the reminder file's non-empty lines read already (readRecordLines), so that the
// caller can tell which line each shown line came from, or over lines held already that are
// exactly those (the start's own master list when the file holds just that), so that the file
// need not be read again.
DayListOutcome buildDayLists(const DayListView& view, const DayListSinks& sinks,
                             RecordVariables& records, const PackedLines& fileLines);

// The record variables as a read of fileLines leaves them: holding its last record, the text field
// extended by its filler; untouched when no line is a record.
void keepLastRecord(RecordVariables& records, const PackedLines& fileLines);

// The month values of a rebuild, derived from the view day and month.
struct ViewMonth {
    int viewDay = 0;
    int viewMonth = 0;
    int monthKind = 0;
    int monthCarry = 0;
    int yearCarry = 0;
    int length = 0;    // of the view month
    int nextMonth = 0; // the month after it, 1 after December
};
ViewMonth viewMonthOf(int viewDay, int viewMonth, int leapYear);

enum class DayList { none, today, tomorrow, dayAfterTomorrow, others };

struct DayListPlacement {
    DayList list = DayList::none;
    int weekdayOffset = 0; // days from the view date to the reminder's day
};

// Which list, if any, takes a record of this day and month.
DayListPlacement classifyRecord(std::int32_t day, std::int32_t month, const ViewMonth& view);

// "d.m. ": 5 to 7 characters.
std::string datePrefix(std::int32_t day, std::int32_t month);
// The length of the date prefix a line begins with, or 0 when it begins with none.
std::size_t datePrefixLength(std::string_view line);
// 66, less one for each of day and month that prints with two characters, so that the prefix
// and the target width always add up to 71.
std::size_t targetWidth(std::int32_t day, std::int32_t month);
// The blanks that follow the text field: the distance of its length from the target width.
std::size_t fillerLength(std::int32_t day, std::int32_t month, std::string_view textField);
// The whole day-list line: prefix, text field, filler, weekday name.
std::string composeDayLine(std::int32_t day, std::int32_t month, std::string_view textField,
                           std::string_view weekdayName);
// The same into line, which it replaces, so that a buffer serves many lines.
void composeDayLineInto(std::string& line, std::int32_t day, std::int32_t month,
                        std::string_view textField, std::string_view weekdayName);

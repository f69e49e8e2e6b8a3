/*
 * Sorts reminder records into the day lists by their distance from the view date and lays out each
 * shown one as a padded line ending in its weekday name. One pass in buildFrom does this:
 * viewMonthOf derives the month values once, classifyRecord picks a list and a day offset for each
 * record, the offset gives the weekday name, and composeDayLineInto fills a shared buffer that
 * goes to the list's sink. After the pass the last record read, shown or not, is left in the
 * record variables.
 */
#include "data/DayLists.h"

#include <charconv>
#include <optional>

namespace {

bool printsWithOneCharacter(std::int32_t number) {
    return number >= 0 && number <= 9;
}

const LineSink& sinkOf(DayList list, const DayListSinks& sinks) {
    switch (list) {
    case DayList::today:
        return sinks.today;
    case DayList::tomorrow:
        return sinks.tomorrow;
    case DayList::dayAfterTomorrow:
        return sinks.dayAfterTomorrow;
    // Covers none as well, but buildFrom skips such records before it asks for a sink.
    default:
        return sinks.others;
    }
}

DayListPlacement placeInViewMonth(std::int32_t day, const ViewMonth& view) {
    // Subtracted in 64 bits, since a record's day may be any 32-bit number. The narrowed offset is
    // used only for distances 3 to 7, where it is exact; days gone by and days more than a week
    // ahead get no list.
    const std::int64_t distance = std::int64_t{day} - view.viewDay;
    const int offset = static_cast<int>(distance);
    if (distance == 0) {
        return {DayList::today, 0};
    }
    if (distance == 1) {
        return {DayList::tomorrow, 1};
    }
    if (distance == 2) {
        return {DayList::dayAfterTomorrow, 2};
    }
    if (distance >= 3 && distance <= 7) {
        return {DayList::others, offset};
    }
    return {};
}

DayListPlacement placeInNextMonth(std::int32_t day, const ViewMonth& view) {
    // The distance across the month end is the days left in the view month plus the record's day.
    // With view day 30 of 31, the 1st is 2 days off, and the 2nd is 31 - 30 + 2 = 3 days off and
    // so goes to others.
    const int lastDay = view.length;
    switch (day) {
    case 1:
        if (view.viewDay == lastDay - 1) {
            return {DayList::dayAfterTomorrow, 2};
        }
        if (view.viewDay == lastDay) {
            return {DayList::tomorrow, 1};
        }
        return {DayList::others, lastDay - view.viewDay + 1};
    case 2:
        if (view.viewDay == lastDay) {
            return {DayList::dayAfterTomorrow, 2};
        }
        return {DayList::others, lastDay - view.viewDay + 2};
    case 3:
    case 4:
    case 5:
        // No limit of 7 days is tested here: what gets in is bounded by the day, at most 5, and by
        // the month carry that classifyRecord checks.
        return {DayList::others, lastDay - view.viewDay + day};
    default:
        return {};
    }
}

} // namespace

ViewMonth viewMonthOf(int viewDay, int viewMonth, int leapYear) {
    ViewMonth view;
    view.viewDay = viewDay;
    view.viewMonth = viewMonth;
    view.monthKind = monthKindOf(viewMonth);
    view.monthCarry = monthCarryOf(viewDay);
    view.yearCarry = yearCarryOf(viewMonth);
    view.length = monthLength(view.monthKind, leapYear);
    // For December to give 1, the year carry has to be 12: 12 + 1 - 12.
    view.nextMonth = viewMonth + 1 - view.yearCarry;
    return view;
}

DayListPlacement classifyRecord(std::int32_t day, std::int32_t month, const ViewMonth& view) {
    if (month == view.viewMonth) {
        return placeInViewMonth(day, view);
    }
    // The month after the view month is always below viewMonth + 2, so the unsigned compare
    // lets every record of that month through.
    if (view.monthCarry == 1 && month == view.nextMonth &&
        static_cast<std::uint32_t>(month) <
            static_cast<std::uint32_t>(view.viewMonth + 2 * view.monthCarry)) {
        return placeInNextMonth(day, view);
    }
    return {};
}

std::string datePrefix(std::int32_t day, std::int32_t month) {
    return std::to_string(day) + "." + std::to_string(month) + ". ";
}

std::size_t datePrefixLength(std::string_view line) {
    std::size_t i = 0;
    // A number as the prefix prints it: an optional sign and at most two digits.
    const auto number = [&] {
        if (i < line.size() && line[i] == '-') {
            ++i;
        }
        const std::size_t digits = i;
        while (i < line.size() && i - digits < 2 && line[i] >= '0' && line[i] <= '9') {
            ++i;
        }
        return i > digits;
    };
    // Steps past the character even on a mismatch, which does no harm: the chain of conditions
    // then stops and the result is 0.
    const auto next = [&](char c) { return i < line.size() && line[i++] == c; };
    // "3.12. x" gives 6. A bare "3.12." gives 5, as the blank may be absent only at the end of the
    // line. "2024.1. " gives 0, because its third digit stands where a dot must.
    const bool prefixed =
        number() && next('.') && number() && next('.') && (i == line.size() || next(' '));
    return prefixed ? i : 0;
}

std::size_t targetWidth(std::int32_t day, std::int32_t month) {
    // For 3.12. the prefix takes 6 characters and this gives 65. A minus sign counts as a second
    // character.
    return 66 - (printsWithOneCharacter(day) ? 0 : 1) - (printsWithOneCharacter(month) ? 0 : 1);
}

std::size_t fillerLength(std::int32_t day, std::int32_t month, std::string_view textField) {
    const std::size_t width = targetWidth(day, month);
    // Takes the smaller from the larger, as the unsigned sizes would wrap otherwise. A text longer
    // than the width still gets blanks: 70 characters against 65 give 5.
    return textField.size() > width ? textField.size() - width : width - textField.size();
}

std::string composeDayLine(std::int32_t day, std::int32_t month, std::string_view textField,
                           std::string_view weekdayName) {
    std::string line;
    composeDayLineInto(line, day, month, textField, weekdayName);
    return line;
}

void composeDayLineInto(std::string& line, std::int32_t day, std::int32_t month,
                        std::string_view textField, std::string_view weekdayName) {
    // The old content goes first, so textField and weekdayName must not point into line.
    line.clear();
    // Room enough for the 11 characters of the lowest 32-bit number. to_chars writes no
    // terminating null, so the append goes by the end pointer it returns.
    char number[16];
    line.append(number, std::to_chars(number, number + sizeof number, day).ptr);
    line += '.';
    line.append(number, std::to_chars(number, number + sizeof number, month).ptr);
    line += ". ";
    line += textField;
    // For 3.12. and a text of 7 characters, 58 blanks follow, and the weekday name starts after 71
    // characters.
    line.append(fillerLength(day, month, textField), ' ');
    line += weekdayName;
}

DayListOutcome buildDayLists(const DayListView& view, const DayListSinks& sinks,
                             RecordVariables& records) {
    // A file that does not open adds no line, like an empty one.
    return buildDayLists(view, sinks, records, readRecordLines().value_or(PackedLines{}));
}

namespace {

// The last record read stays in the record variables, with its filler.
void keepRecord(RecordVariables& records, const RecordView& record) {
    records.recordDay = record.recordDay;
    records.recordMonth = record.recordMonth;
    records.recordText.assign(record.recordText);
    records.recordText.append(fillerLength(record.recordDay, record.recordMonth, record.recordText),
                              ' ');
}

template <class Lines>
DayListOutcome buildFrom(const DayListView& view, const DayListSinks& sinks,
                         RecordVariables& records, const Lines& fileLines) {
    const ViewMonth viewMonth = viewMonthOf(view.viewDay, view.viewMonth, view.leapYear);
    int remindersShown = 0;
    std::optional<RecordView> last;
    // Records are read in place and only the lines that reach a list are composed, all in this
    // one buffer.
    std::string line;
    for (std::size_t fileLine = 0; fileLine < fileLines.size(); ++fileLine) {
        const std::optional<RecordView> record = readRecordView(fileLines[fileLine]);
        if (!record) {
            continue;
        }
        // Set before the record is classified, so one that reaches no list can still be the one
        // kept.
        last = record;
        const std::int32_t day = record->recordDay;
        const std::int32_t month = record->recordMonth;
        const DayListPlacement placement = classifyRecord(day, month, viewMonth);
        if (placement.list == DayList::none) {
            continue;
        }
        // The weekday name counts as a reminder shown, also for a line the held others list
        // leaves out.
        const std::string weekday =
            WeekdayNameAfter(view.viewDate, placement.weekdayOffset, remindersShown);
        if (placement.list == DayList::others && view.searchState == SearchState::held) {
            continue;
        }
        // An empty sink tests false, so its line is not even composed.
        if (const LineSink& sink = sinkOf(placement.list, sinks)) {
            composeDayLineInto(line, day, month, record->recordText, weekday);
            // The next record overwrites the buffer, so a sink that keeps the line has to copy it.
            // fileLine also counts the lines that are no record.
            sink(line, fileLine);
        }
    }
    if (last) {
        keepRecord(records, *last);
    }
    return {viewMonth.monthKind, viewMonth.monthCarry, viewMonth.yearCarry, remindersShown == 1};
}

} // namespace

DayListOutcome buildDayLists(const DayListView& view, const DayListSinks& sinks,
                             RecordVariables& records, const PackedLines& fileLines) {
    return buildFrom(view, sinks, records, fileLines);
}

void keepLastRecord(RecordVariables& records, const PackedLines& fileLines) {
    // Runs backwards to stop at the last record without classifying any. The index is tested
    // before it is decreased, so with no lines the body never runs.
    for (std::size_t line = fileLines.size(); line-- > 0;) {
        if (const std::optional<RecordView> record = readRecordView(fileLines[line])) {
            keepRecord(records, *record);
            return;
        }
    }
}

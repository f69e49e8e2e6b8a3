/*
 * Builds the day view of one date with no search active and writes its four lists one after
 * another as text. A heading appears even when its list is empty.
 */
#include "exchange/DayListing.h"

#include "data/ReminderStart.h"
#include "data/Text.h"

namespace exchange {

DayListing listDay(const PackedLines& masterLines, const CalendarDate& date) {
    const DayListView view{date.day, date.month, leapYearOf(date.year),
                           encodeDate(date.year, date.month, date.day).value_or(0),
                           SearchState::off};
    const FirstDayLists lists = firstDayLists(view, masterLines);
    DayListing listing;
    // The first three lists are sorted ones; the others list keeps the file's order.
    const auto add = [&](const char* heading, const CollectedDayList& list, bool sorted) {
        // Headings are UTF-8 in the source and are converted to match the Windows-1250 lines.
        listing.text += text::fromUtf8(heading);
        listing.text += '\n';
        // Without a sorted order the lines go out as they were collected.
        const PackedLines& lines = sorted && !list.sortedOrder.empty()
                                       ? list.lines.permuted(list.sortedOrder)
                                       : list.lines;
        for (const std::string_view line : lines) {
            listing.text += line;
            listing.text += '\n';
        }
        // Stays true once one list has held a line; headings don't count.
        listing.anyDue = listing.anyDue || !list.lines.empty();
    };
    add("Dnes", lists.today, true);
    add("Zajtra", lists.tomorrow, true);
    add("Pozajtra", lists.dayAfterTomorrow, true);
    add("Ostatné", lists.others, false);
    return listing;
}

} // namespace exchange

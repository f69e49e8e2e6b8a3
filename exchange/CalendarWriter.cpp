/*
 * Turns the reminder lines into one iCalendar text and counts what became of them. writeCalendar
 * parses each line, asks yearlyDayOf for its day, and hands that day with the cleaned text, a UID
 * and the shared time stamp to eventOf. The calendar itself is built once, empty, and used only as
 * text: events are serialized one by one and placed before its closing line. Lines without a day
 * go back to the caller in leftOut.
 */
#include "exchange/CalendarWriter.h"

#include "data/RecordReader.h"
#include "data/Text.h"
#include "exchange/YearlyDay.h"

#include <libical/ical.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace exchange {
namespace {

// Freeing a component also frees the properties added to it, so those are not freed separately.
struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

std::string serialized(icalcomponent* component) {
    // The _r variant returns memory that the caller owns, so the text is copied and then freed
    // here; null becomes an empty string.
    char* text = icalcomponent_as_ical_string_r(component);
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

// 64-bit FNV-1a: the same number for the same bytes on every machine and in every build.
std::uint64_t stableHash(std::string_view bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bytes) {
        // Through unsigned char, because a signed char would spread bytes from 0x80 up into the
        // high bits and the hash would depend on the platform.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

icaltimetype dateOf(int year, int month, int day) {
    // The null date is marked as a date without a time, which makes the event an all-day one.
    icaltimetype date = icaltime_null_date();
    date.year = year;
    date.month = month;
    date.day = day;
    return date;
}

// The reminder's text as the summary: the text field without the blank that parts it from the
// month. Control characters, which iCalendar text may not hold, become blanks.
std::string summaryOf(std::string_view textField) {
    if (textField.starts_with(' ')) {
        textField.remove_prefix(1);
    }
    std::string text(textField);
    for (char& c : text) {
        // The cast keeps letters above 0x7F, negative where char is signed, from passing as
        // control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            c = ' ';
        }
    }
    return text::toUtf8(text);
}

Component eventOf(const YearlyDay& when, const std::string& summary, const std::string& uid,
                  const icaltimetype& stamp) {
    Component event(icalcomponent_new_vevent());
    icalcomponent_add_property(event.get(), icalproperty_new_uid(uid.c_str()));
    icalcomponent_add_property(event.get(), icalproperty_new_dtstamp(stamp));
    // 2000 is a leap year, so a reminder on 29.2. has a valid first day.
    const icaltimetype start = dateOf(2000, when.month, when.day);
    icalcomponent_add_property(event.get(), icalproperty_new_dtstart(start));
    icaltimetype end = start;
    // DTEND is the first day after the event: a start of 31.12.2000 gives an end of 1.1.2001.
    icaltime_adjust(&end, 1, 0, 0, 0);
    icalcomponent_add_property(event.get(), icalproperty_new_dtend(end));
    icalrecurrencetype rule;
    icalrecurrencetype_clear(&rule);
    rule.freq = ICAL_YEARLY_RECURRENCE;
    if (when.dayOfYear != 0) {
        rule.by_year_day[0] = static_cast<short>(when.dayOfYear);
    }
    icalcomponent_add_property(event.get(), icalproperty_new_rrule(rule));
    icalcomponent_add_property(event.get(), icalproperty_new_summary(summary.c_str()));
    // A reminder does not fill the day: free-busy lookups see the user as free.
    icalcomponent_add_property(event.get(), icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    return event;
}

// The calendar's own lines with nothing in it: its events go in before its last line.
std::string emptyCalendar() {
    Component calendar(icalcomponent_new_vcalendar());
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(
        calendar.get(), icalproperty_new_prodid("-//Kvetolik//Kvetolik " KVETOLIK_VERSION "//SK"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_calscale("GREGORIAN"));
    icalproperty* name = icalproperty_new_x("Kvetolík");
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);
    return serialized(calendar.get());
}

} // namespace

std::string eventUid(std::string_view line, std::size_t occurrence) {
    // Sixteen hexadecimal digits, zero-padded, and the terminating null.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stableHash(line)));
    return "kvetolik-" + std::string(hash) + "-" + std::to_string(occurrence);
}

WrittenCalendar writeCalendar(const PackedLines& lines, std::time_t stamp) {
    WrittenCalendar out;
    const icaltimetype stampTime =
        icaltime_from_timet_with_zone(stamp, 0, icaltimezone_get_utc_timezone());
    const std::string shell = emptyCalendar();
    const std::string_view last = "END:VCALENDAR\r\n";
    out.ics = shell.substr(0, shell.size() - last.size());
    std::unordered_map<std::string_view, std::size_t> occurrences;
    for (const std::string_view line : lines) {
        const std::optional<RecordView> record = readRecordView(line);
        const std::optional<YearlyDay> when =
            record ? yearlyDayOf(record->recordDay, record->recordMonth) : std::nullopt;
        if (!when) {
            out.leftOut.emplace_back(line);
            continue;
        }
        // Counts from 1, so two identical lines get UIDs ending in -1 and -2 and stay two separate
        // events.
        const std::size_t occurrence = ++occurrences[line];
        const Component event =
            eventOf(*when, summaryOf(record->recordText), eventUid(line, occurrence), stampTime);
        out.ics += serialized(event.get());
        ++out.events;
        out.moved += when->moved ? 1 : 0;
    }
    out.ics += last;
    return out;
}

} // namespace exchange

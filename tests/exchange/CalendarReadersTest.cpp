/*
 * Works out the expected days by stepping through the view dates with the window's own
 * classification code, then compares them with what each reader finds in the same exported text.
 * windowDaysOf collects days per reminder line; the test files them again under the event's UID,
 * the key the readers can report. Both readers fill a ReadCalendar, so a single loop can check
 * them.
 */
#include "exchange/CalendarWriter.h"
#include "tests/exchange/SampleReminders.h"

#include "data/Calendar.h"
#include "data/DayLists.h"
#include "data/PackedLines.h"
#include "data/RecordReader.h"
#include "data/Text.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// The exported calendar read by two readers that share no code with each other or with the
// export: libical's parser and recurrence expansion, and Python's icalendar with dateutil. Each
// must find every event on exactly the days of 2024 to 2028 on which the window lists its
// reminder.

namespace {

// The span holds two leap years and the three common ones between them, so a rule that is right in
// only one kind of year is caught.
constexpr int firstYear = 2024;
constexpr int lastYear = 2028;

using Days = std::set<std::string>; // "2024-02-29"
using DaysOf = std::map<std::string, Days>;

// The zero-padded form must match the days the Python script prints, since days are compared as
// text.
std::string isoDay(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

// The reminders of the test: a thousand on the days of the year, the days some months lack, and
// lines the window shows on no day at all.
std::vector<std::string> remindersOfTheTest() {
    std::vector<std::string> lines = thousandReminders();
    for (const auto& [day, month] : std::vector<std::pair<int, int>>{{30, 2},
                                                                     {31, 2},
                                                                     {35, 2},
                                                                     {31, 4},
                                                                     {31, 6},
                                                                     {31, 9},
                                                                     {31, 11},
                                                                     {32, 1},
                                                                     {38, 12},
                                                                     {36, 2},
                                                                     {0, 5},
                                                                     {40, 1},
                                                                     {5, 13}}) {
        // The text repeats the day and month, which keeps these lines distinct and lets the test
        // rebuild one exactly to look it up.
        lines.push_back(
            reminder(day, month, "Deň " + std::to_string(day) + "." + std::to_string(month) + "."));
    }
    return lines;
}

struct WindowDays {
    // Every day the window puts the reminder on: the view date plus the weekday offset of the
    // list that shows it.
    DaysOf shown;
    // The view dates on which it stands in the Today list.
    DaysOf today;
};

WindowDays windowDaysOf(const std::vector<std::string>& lines) {
    WindowDays days;
    // Starting in December catches days that are listed ahead into January, such as 38.12., which
    // stands for 7 January.
    const DateValue first = *encodeDate(firstYear - 1, 12, 20);
    const DateValue last = *encodeDate(lastYear, 12, 31);
    // No sample line is empty, so a line's index here is also its index in lines; the Today sink
    // below depends on that.
    const PackedLines fileLines = splitNonEmptyInPlace(fileOf(lines)).lines;
    for (DateValue view = first; view <= last; view += 1) {
        const CalendarDate date = decodeDate(view);
        const ViewMonth month = viewMonthOf(date.day, date.month, leapYearOf(date.year));
        for (const std::string& line : lines) {
            const std::optional<RecordVariables> record = parseRecordLine(line);
            // The record is used unchecked, so every line given to this function must parse as a
            // dated reminder.
            const DayListPlacement placement =
                classifyRecord(record->recordDay, record->recordMonth, month);
            const CalendarDate shown = decodeDate(view + placement.weekdayOffset);
            if (placement.list != DayList::none && shown.year >= firstYear &&
                shown.year <= lastYear) {
                // Several views can lead to the same day: 5.3. seen as tomorrow on 4.3. and as
                // today on 5.3. gives one entry, because the days form a set.
                days.shown[line].insert(isoDay(shown));
            }
        }
        // Views before the first year serve only to look ahead; their own dates lie outside the
        // span.
        if (date.year < firstYear) {
            continue;
        }
        RecordVariables records;
        const DayListView listView{date.day, date.month, leapYearOf(date.year), view,
                                   SearchState::off};
        const LineSink today = [&](const std::string&, std::size_t fileLine) {
            days.today[lines[fileLine]].insert(isoDay(date));
        };
        buildDayLists(listView, {today, {}, {}, {}}, records, fileLines);
    }
    return days;
}

// Each event's days as uid -> days, and its summary.
struct ReadCalendar {
    DaysOf days;
    std::map<std::string, std::string> summaries;
};

ReadCalendar readWithLibical(const std::string& ics) {
    ReadCalendar read;
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(
        icalparser_parse_string(ics.c_str()), icalcomponent_free);
    for (icalcomponent* e =
             icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         e; e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        const std::string uid = icalcomponent_get_uid(e);
        read.summaries[uid] = icalcomponent_get_summary(e);
        Days& days = read.days[uid];
        // Relies on every event having an RRULE; the property is not tested for null.
        const icalrecurrencetype rule =
            icalproperty_get_rrule(icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY));
        icalrecur_iterator* occurrences =
            icalrecur_iterator_new(rule, icalcomponent_get_dtstart(e));
        // The yearly rules have no end, so the year limit is what stops the loop. Expansion begins
        // at the event's start in 2000, and the occurrences before 2024 are passed over.
        for (icaltimetype day = icalrecur_iterator_next(occurrences);
             !icaltime_is_null_time(day) && day.year <= lastYear;
             day = icalrecur_iterator_next(occurrences)) {
            if (day.year >= firstYear) {
                days.insert(isoDay({day.year, day.month, day.day}));
            }
        }
        icalrecur_iterator_free(occurrences);
    }
    return read;
}

ReadCalendar readWithPython(const std::filesystem::path& file) {
    ReadCalendar read;
    const std::string command = std::string(KVETOLIK_PYTHON) + " " + KVETOLIK_EXPAND_SCRIPT + " '" +
                                file.string() + "' " + std::to_string(firstYear) + " " +
                                std::to_string(lastYear);
    std::FILE* pipe = popen(command.c_str(), "r");
    EXPECT_TRUE(pipe) << command;
    std::string output;
    char buffer[65536];
    // The pipe is tested again because the EXPECT above does not stop the function when popen
    // fails.
    for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    // pclose waits for the script and returns its exit status, so a script that fails after
    // printing something still fails the test.
    EXPECT_EQ(pipe ? pclose(pipe) : -1, 0) << command;
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        // Each line is a kind letter, a tab, the UID, a tab and a value. In "S\tab\tObed" the
        // search from 2 finds the tab at 4, so the UID is the two characters from 2 and the
        // summary starts at 5.
        const std::size_t tab = line.find('\t', 2);
        const std::string uid = line.substr(2, tab - 2);
        if (line.starts_with("S\t")) {
            read.summaries[uid] = line.substr(tab + 1);
        } else {
            read.days[uid].insert(line.substr(tab + 1));
        }
    }
    return read;
}

TEST(CalendarReaders, EachFindsEveryEventOnTheDaysTheWindowListsItsReminder) {
    TempWorkDir dir;
    const std::vector<std::string> lines = remindersOfTheTest();
    PackedLines packed;
    for (const std::string& line : lines) {
        packed.push_back(line);
    }
    const exchange::WrittenCalendar written = exchange::writeCalendar(packed, 0);
    dir.write("pripomienky.ics", written.ics);
    // The four left out are 36.2., 0.5., 40.1. and 5.13.; the other nine added lines become
    // events.
    ASSERT_EQ(written.events, lines.size() - 4);
    ASSERT_EQ(written.leftOut.size(), 4u);

    WindowDays window = windowDaysOf(lines);
    DaysOf expected;
    std::map<std::string, std::string> summaries;
    for (const std::string& line : lines) {
        const std::optional<RecordVariables> record = parseRecordLine(line);
        // Indexing creates an empty set for a line that was never shown, which is what the check
        // of left-out lines needs.
        const Days& shown = window.shown[line];
        if (std::find(written.leftOut.begin(), written.leftOut.end(), line) !=
            written.leftOut.end()) {
            // Left out: the window shows it on no day, or (36.2.) in leap years only.
            if (line != reminder(36, 2, "Deň 36.2.")) {
                EXPECT_TRUE(shown.empty()) << line;
            } else {
                EXPECT_EQ(shown, (Days{"2024-03-07", "2028-03-07"})) << line;
            }
            continue;
        }
        // A day its month has: the days it is listed as today, each year once.
        const bool real =
            record->recordDay <= (record->recordMonth == 2 ? 29 : 31) &&
            !(record->recordDay == 31 && (record->recordMonth == 4 || record->recordMonth == 6 ||
                                          record->recordMonth == 9 || record->recordMonth == 11));
        // 29.2. is set apart because in common years it is shown on 1.3. without being listed as
        // today there, so its two sets differ.
        if (real && !(record->recordDay == 29 && record->recordMonth == 2)) {
            EXPECT_EQ(shown, window.today[line]) << line;
            EXPECT_EQ(shown.size(), 5u) << line;
        }
        // No line of the sample repeats, so each is copy number 1.
        const std::string uid = exchange::eventUid(line, 1);
        expected[uid] = shown;
        // recordText begins with the blank after the month, which is not part of the summary.
        summaries[uid] = text::toUtf8(record->recordText.substr(1));
    }
    // 29.2.: listed as today in the two leap years, shown on 1.3. in the three others.
    const std::string leap = *std::find_if(
        lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with(" 29  2 "); });
    EXPECT_EQ(window.today[leap], (Days{"2024-02-29", "2028-02-29"}));
    EXPECT_EQ(window.shown[leap],
              (Days{"2024-02-29", "2025-03-01", "2026-03-01", "2027-03-01", "2028-02-29"}));
    const std::string april = reminder(31, 4, "Deň 31.4.");
    EXPECT_EQ(window.shown[april],
              (Days{"2024-05-01", "2025-05-01", "2026-05-01", "2027-05-01", "2028-05-01"}));
    EXPECT_EQ(window.shown[reminder(35, 2, "Deň 35.2.")],
              (Days{"2024-03-06", "2025-03-07", "2026-03-07", "2027-03-07", "2028-03-06"}));

    const ReadCalendar libical = readWithLibical(written.ics);
    const ReadCalendar python = readWithPython(dir.path() / "pripomienky.ics");
    for (const auto& [name, read] :
         {std::pair("libical", &libical), std::pair("Python", &python)}) {
        // The loop looks up only expected UIDs, so comparing the sizes is what reveals a surplus
        // event.
        EXPECT_EQ(read->days.size(), expected.size()) << name;
        for (const auto& [uid, days] : expected) {
            const auto found = read->days.find(uid);
            ASSERT_NE(found, read->days.end()) << name << " " << uid;
            EXPECT_EQ(found->second, days) << name << " " << uid << " " << summaries[uid];
        }
    }
    // Python's summaries are compared first, while the blanks at the end are still there; the loop
    // below trims the same map for libical.
    EXPECT_EQ(python.summaries, summaries);
    // libical's parser drops the blanks at the end of every line, a summary's too.
    for (auto& [uid, summary] : summaries) {
        // For a summary of blanks alone the search gives npos, and npos + 1 wraps to 0, so the
        // whole text is erased.
        summary.erase(summary.find_last_not_of(' ') + 1);
    }
    EXPECT_EQ(libical.summaries, summaries);
}

} // namespace

/*
 * Tests how reminders become an iCalendar text and come back from it. yearlyDayOf turns a stored
 * day and month into a yearly date, writeCalendar turns packed lines into events, and
 * exportReminders and importReminders carry them between a reminder folder and an .ics file.
 * eventsOf reads the written text through libical, so the events are judged by a separate parser
 * and not only by searching the text. The round trip must reproduce the reminder file byte for
 * byte, and a second import must add nothing.
 */
#include "exchange/CalendarWriter.h"
#include "exchange/Commands.h"
#include "exchange/YearlyDay.h"
#include "tests/exchange/SampleReminders.h"

#include "data/PackedLines.h"
#include "data/Text.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using exchange::YearlyDay;

PackedLines packed(const std::vector<std::string>& lines) {
    PackedLines out;
    for (const std::string& line : lines) {
        out.push_back(line);
    }
    return out;
}

struct Event {
    std::string uid;
    std::string start; // as written: "20000229"
    // Empty when the event has no RRULE.
    std::string rule;
    std::string summary;
    std::string stamp;
};

// The events of an iCalendar text as libical reads them.
std::vector<Event> eventsOf(const std::string& ics) {
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(
        icalparser_parse_string(ics.c_str()), icalcomponent_free);
    EXPECT_TRUE(calendar);
    std::vector<Event> events;
    // EXPECT only records the failure, so a text libical cannot parse must leave here before the
    // null pointer is used.
    if (!calendar) {
        return events;
    }
    for (icalcomponent* e =
             icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
         e; e = icalcomponent_get_next_component(calendar.get(), ICAL_VEVENT_COMPONENT)) {
        const icaltimetype start = icalcomponent_get_dtstart(e);
        EXPECT_TRUE(start.is_date);
        std::string rule;
        if (icalproperty* property = icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY)) {
            icalrecurrencetype recurrence = icalproperty_get_rrule(property);
            // libical returns this text in a temporary buffer of its own, so it is copied into a
            // string at once.
            rule = icalrecurrencetype_as_string(&recurrence);
        }
        events.push_back({icalcomponent_get_uid(e), icaltime_as_ical_string(start), rule,
                          icalcomponent_get_summary(e),
                          icaltime_as_ical_string(icalcomponent_get_dtstamp(e))});
    }
    return events;
}

TEST(CalendarExport, EachReminderFallsOnTheDayTheWindowShowsIt) {
    struct Case {
        int day, month;
        std::optional<YearlyDay> expected;
    };
    // YearlyDay lists month, day, day of the year and moved. The day of the year is 0 unless the
    // date depends on the leap year: 35.2. is day 31 + 35 = 66, which is 6.3. after a 29-day
    // February and 7.3. after a 28-day one.
    const Case cases[] = {
        {1, 1, YearlyDay{1, 1, 0, false}},
        {31, 12, YearlyDay{12, 31, 0, false}},
        {28, 2, YearlyDay{2, 28, 0, false}},
        // 29.2. in leap years, 1.3. otherwise: the 60th day of the year
        {29, 2, YearlyDay{2, 29, 60, false}},
        // 1.3. in leap years, 2.3. in common ones, as the window's lists place it
        {30, 2, YearlyDay{3, 1, 61, true}},
        {31, 2, YearlyDay{3, 2, 62, true}},
        {31, 4, YearlyDay{5, 1, 0, true}},
        {31, 11, YearlyDay{12, 1, 0, true}},
        {30, 4, YearlyDay{4, 30, 0, false}},
        // the lists look a week past a month's end
        {32, 1, YearlyDay{2, 1, 0, true}},
        {38, 1, YearlyDay{2, 7, 0, true}},
        {37, 4, YearlyDay{5, 7, 0, true}},
        {38, 12, YearlyDay{1, 7, 0, true}},
        {35, 2, YearlyDay{3, 6, 66, true}}, // 6.3. in leap years, 7.3. in common ones
        // no day of any year, or of leap years only (36.2. is 7.3. in leap years)
        {39, 1, std::nullopt},
        {38, 4, std::nullopt},
        {36, 2, std::nullopt},
        {0, 5, std::nullopt},
        {-1, 3, std::nullopt},
        {5, 0, std::nullopt},
        {5, 13, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<YearlyDay> got = exchange::yearlyDayOf(c.day, c.month);
        // Stops on a mismatch, because c.expected is dereferenced below whenever got holds a
        // value.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.day << "." << c.month;
        if (got) {
            EXPECT_EQ(got->month, c.expected->month) << c.day << "." << c.month;
            EXPECT_EQ(got->day, c.expected->day) << c.day << "." << c.month;
            EXPECT_EQ(got->dayOfYear, c.expected->dayOfYear) << c.day << "." << c.month;
            EXPECT_EQ(got->moved, c.expected->moved) << c.day << "." << c.month;
        }
    }
}

TEST(CalendarExport, EveryReminderIsAYearlyAllDayEventWithAStableUid) {
    const std::vector<std::string> lines = {
        reminder(5, 3, "Zubár; 8:00, \\ Žilina"),
        reminder(5, 3, "Zubár; 8:00, \\ Žilina"),
        reminder(29, 2, "Prestupný"),
        reminder(31, 4, "Apríl"),
        reminder(31, 12, "Silvester"),
        text::fromUtf8("Bez dátumu"),
        text::fromUtf8(" 40  1 Nijaký deň"),
    };
    // 2024-05-01 10:00:00 UTC
    const exchange::WrittenCalendar written = exchange::writeCalendar(packed(lines), 1714557600);
    // Seven lines give five events: the last two have no date or a day beyond the lists' reach.
    // Only 31.4. counts as moved, to 1.5.; 29.2. does not, though it falls on 1.3. in common
    // years.
    EXPECT_EQ(written.events, 5u);
    EXPECT_EQ(written.moved, 1u);
    EXPECT_EQ(written.leftOut, (std::vector<std::string>{lines[5], lines[6]}));
    EXPECT_NE(written.ics.find("PRODID:-//Kvetolik//Kvetolik "), std::string::npos);
    EXPECT_NE(written.ics.find("VERSION:2.0\r\n"), std::string::npos);
    // libical hands back the date but not its spelling, so the VALUE=DATE parameter and the CRLF
    // ending are checked in the raw text.
    EXPECT_NE(written.ics.find("DTSTART;VALUE=DATE:20000229\r\n"), std::string::npos);

    const std::vector<Event> events = eventsOf(written.ics);
    ASSERT_EQ(events.size(), 5u);
    const std::string zubar = "Zubár; 8:00, \\ Žilina";
    // The semicolon, comma and backslash are special in iCalendar text, so equality here shows
    // that they read back unchanged.
    EXPECT_EQ(events[0].summary, zubar);
    EXPECT_EQ(events[1].summary, zubar);
    // The second argument numbers the copies of an identical line; without it both events would
    // share one UID and a calendar would take them for the same event.
    EXPECT_EQ(events[0].uid, exchange::eventUid(lines[0], 1));
    EXPECT_EQ(events[1].uid, exchange::eventUid(lines[0], 2));
    EXPECT_NE(events[0].uid, events[1].uid);
    EXPECT_EQ(events[0].start, "20000305");
    EXPECT_EQ(events[0].rule, "FREQ=YEARLY");
    EXPECT_EQ(events[0].stamp, "20240501T100000Z");
    EXPECT_EQ(events[2].start, "20000229");
    // Day 60 is 31 + 29 = 29.2. in a leap year and 31 + 28 + 1 = 1.3. in a common one. The start
    // lies in 2000, a leap year, so 29.2. exists there.
    EXPECT_EQ(events[2].rule, "FREQ=YEARLY;BYYEARDAY=60");
    EXPECT_EQ(events[3].start, "20000501");
    EXPECT_EQ(events[3].rule, "FREQ=YEARLY");
    EXPECT_EQ(events[3].summary, "Apríl");
    EXPECT_EQ(events[4].start, "20001231");

    // Another export, later: the same events under the same names.
    const std::vector<Event> again =
        eventsOf(exchange::writeCalendar(packed(lines), 1800000000).ics);
    ASSERT_EQ(again.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(again[i].uid, events[i].uid);
        EXPECT_NE(again[i].stamp, events[i].stamp);
    }
}

TEST(CalendarExport, ExportThenImportIntoAnEmptyFolderGivesTheSameFileByteForByte) {
    TempWorkDir dir;
    const std::vector<std::string> lines = thousandReminders();
    ASSERT_EQ(lines.size(), 1000u);
    ASSERT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 1000u);
    const std::string file = fileOf(lines);
    // The sample must contain the awkward days, or the byte comparison below would prove less.
    ASSERT_NE(file.find("\n 29  2 "), std::string::npos);
    ASSERT_NE(file.find(" 31 12 "), std::string::npos);
    dir.write("mine/DATA/PAMATAJ.ANO", file);

    const exchange::CommandResult exported =
        exchange::exportReminders(dir.path() / "mine", dir.path() / "pripomienky.ics", 0);
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // The commands report in Windows-1250, so their text is converted before it is compared with
    // the literals here.
    EXPECT_NE(text::toUtf8(exported.out).find("pripomienky.ics: 1000"), std::string::npos)
        << text::toUtf8(exported.out);
    EXPECT_EQ(dir.read("mine/DATA/PAMATAJ.ANO"), file); // read, never written

    fs::create_directory(dir.path() / "empty");
    // importReminders is given no folder and works in the current directory, so the change has to
    // come before the call.
    fs::current_path(dir.path() / "empty");
    const exchange::CommandResult imported =
        exchange::importReminders(dir.path() / "pripomienky.ics");
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    EXPECT_NE(text::toUtf8(imported.out).find("Pridané pripomienky: 1000"), std::string::npos)
        << text::toUtf8(imported.out);
    EXPECT_EQ(dir.read("empty/DATA/PAMATAJ.ANO"), file);

    // Again into the same folder: every one is there already.
    const exchange::CommandResult twice = exchange::importReminders(dir.path() / "pripomienky.ics");
    EXPECT_NE(text::toUtf8(twice.out).find("Pridané pripomienky: 0"), std::string::npos);
    EXPECT_NE(text::toUtf8(twice.out).find("medzi pripomienkami: 1000"), std::string::npos)
        << text::toUtf8(twice.out);
    EXPECT_EQ(dir.read("empty/DATA/PAMATAJ.ANO"), file);
}

TEST(CalendarExport, WithoutAReminderFileNothingIsWritten) {
    TempWorkDir dir;
    const exchange::CommandResult result =
        exchange::exportReminders(dir.path(), dir.path() / "x.ics", 0);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(text::toUtf8(result.err).find("PAMATAJ.ANO neexistuje"), std::string::npos)
        << text::toUtf8(result.err);
    EXPECT_FALSE(dir.exists("x.ics"));
    // The failed export must not leave a data folder behind either.
    EXPECT_FALSE(dir.exists("DATA"));
}

} // namespace

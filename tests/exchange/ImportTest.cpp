/*
 * Checks how calendar and contact files become reminder lines, from raw bytes to the stored file.
 * A fixture test hands bytes to import(), which writes them into the test's folder, runs
 * exchange::importReminders on that file and returns the exit code with the messages in UTF-8.
 * reminders() then reads the stored file, still in Windows-1250, to compare with lines built by
 * reminder() and fileOf(). The time zone is fixed while a fixture lives, because an event with a
 * time of day can fall on another date elsewhere. Fixture tests that loop reset the DATA folder or
 * its file before each case.
 */
#include "exchange/Commands.h"
#include "exchange/ContactReader.h"
#include "tests/exchange/SampleReminders.h"

#include "data/Collation.h"
#include "data/Text.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Reads in binary, so the line ends and the encoding of the sample reach the import unchanged. A
// name that can't be opened gives an empty string and no error here; it shows only in the checks
// that follow.
std::string sample(const char* name) {
    std::ifstream in(fs::path(KVETOLIK_SAMPLES) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The local time zone of the test's users, for events with a time of day.
class InBratislava {
public:
    // The old value is copied before setenv(), since the pointer from getenv() may not hold once
    // the environment changes. tzset() makes the C library take up the new zone.
    InBratislava() {
        if (const char* zone = std::getenv("TZ")) {
            old_ = zone;
        }
        setenv("TZ", "Europe/Bratislava", 1);
        tzset();
    }
    // An unset TZ and an empty one differ, so the optional keeps them apart: a value, even an
    // empty one, is put back, and no value removes the variable. Otherwise the zone would leak
    // into later tests of the process.
    ~InBratislava() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

// Reminder lines in the program's order, from UTF-8 lines.
std::string sortedFileOf(std::vector<std::string> lines) {
    // Sorts the parameter, which is a copy, so the caller's list keeps its order. Nothing is
    // converted here: the lines have to be in the code page already, as reminder() returns them.
    sortLines(lines);
    return fileOf(lines);
}

// GoogleTest builds a new fixture for each test, but all imports within one test share its folder.
// zone_ is declared after dir_ and is therefore undone first.
class Import : public ::testing::Test {
protected:
    // Imports bytes (written to a file) into the test folder; the output in UTF-8.
    exchange::CommandResult import(const std::string& bytes, const char* name = "vstup") {
        dir_.write(name, bytes);
        exchange::CommandResult result = exchange::importReminders(dir_.path() / name);
        result.out = text::toUtf8(result.out);
        result.err = text::toUtf8(result.err);
        return result;
    }
    std::string reminders() const { return dir_.read("DATA/PAMATAJ.ANO"); }

    TempWorkDir dir_;
    InBratislava zone_;
};

TEST_F(Import, TheExportsOfPhonesAndCalendarsGiveTheirBirthdaysAndYearlyEvents) {
    struct Case {
        const char* file;
        std::vector<std::string> lines; // UTF-8 texts with their dates
        // Its size is compared with the printed count, so each refusal has to be listed. The text
        // is searched for after two spaces and may be just the beginning of the printed line.
        std::vector<std::string> refusedReasons;
        std::vector<std::string> notes;
    };
    // Two texts stop in mid-phrase because a reminder holds 55 letters: “Štedrý deň, večera u
    // starých rodičov v Banskej Štiavnic” has exactly 55, and so has the one ending in “riaditeľ
    // od”. An entry that isn't an event, or a contact without a birthday, is counted in a note and
    // not among the refusals.
    const Case cases[] = {
        {"phone-contacts.vcf",
         {reminder(14, 3, "Narodeniny Zuzana Nováková"),
          reminder(29, 2, "Narodeniny Ing. Ľubomír Mária Šťastný PhD., riaditeľ od"),
          reminder(12, 6, "Narodeniny Paweł Kowalski"),
          reminder(30, 11, "Narodeniny Jürgen Straße"),
          reminder(8, 9, "Narodeniny Antonín Dvořák")},
         {"kontakt č. 7 „Zlý Dátum“: dátum narodenín „1990-13-45“ nie je platný dátum"},
         {"Kontakty bez dátumu narodenín: 1"}},
        {"phone-contacts-2.1.vcf",
         {reminder(12, 3, "Narodeniny Ľudmila Čierna zo Žiliny, sestra"),
          reminder(4, 7, "Narodeniny Ödön Szabó")},
         {},
         {}},
        {"calendar-export.ics",
         {reminder(14, 3, "Narodeniny Zuzany"),
          reminder(29, 2, "Narodeniny Ľuboša (prestupný rok)"),
          reminder(24, 12, "Štedrý deň, večera u starých rodičov v Banskej Štiavnic"),
          // 23:00 in New York is 4:00 of the next day here
          reminder(16, 3, "Telefonát s Bostonom"), reminder(4, 7, "Oslava Dňa nezávislosti"),
          // 23:30 UTC on New Year's Eve is half past midnight here
          reminder(1, 1, "Prípitok o polnoci"),
          // 19:00 in New York on 26.10.2020 is midnight here, after our clocks went back
          reminder(27, 10, "Výročie firmy")},
         {"udalosť č. 8 „Porada“: opakuje sa každý týždeň",
          "udalosť č. 9 „Deň vďakyvzdania“: deň udalosti sa mení z roka na rok",
          "udalosť č. 10 „Niekedy“: udalosť nemá dátum začiatku (DTSTART)"},
         {"Úlohy, poznámky a iné záznamy, ktoré nie sú udalosti: 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::filesystem::remove_all(dir_.path() / "DATA");
        const exchange::CommandResult result = import(sample(c.file), c.file);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(reminders(), sortedFileOf(c.lines)) << result.out;
        EXPECT_NE(result.out.find("Pridané pripomienky: " + std::to_string(c.lines.size())),
                  std::string::npos)
            << result.out;
        EXPECT_NE(result.out.find("Odmietnuté: " + std::to_string(c.refusedReasons.size())),
                  std::string::npos)
            << result.out;
        for (const std::string& line : c.refusedReasons) {
            EXPECT_NE(result.out.find("  " + line), std::string::npos) << result.out;
        }
        for (const std::string& note : c.notes) {
            EXPECT_NE(result.out.find(note), std::string::npos) << result.out;
        }
    }
}

// Two kinds of repeat are counted together: 14.3. is in the file before the import, and 1.4. comes
// twice in the calendar, in 2000 and 2001, which is one reminder because a reminder has no year.
// Three events thus give 1 added and 2 skipped. The line written by hand has to stay as it was,
// without padding.
TEST_F(Import, LinesTheFileHoldsAlreadyAreSkippedAsTheWindowReadsThem) {
    // The same reminder by hand, without the padding the window writes.
    dir_.write("DATA/PAMATAJ.ANO", text::fromUtf8("14 3 Narodeniny Zuzany\r\n"));
    const std::string twice = "BEGIN:VCALENDAR\r\n"
                              "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20000314\r\n"
                              "SUMMARY:Narodeniny Zuzany\r\nEND:VEVENT\r\n"
                              "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20000401\r\n"
                              "SUMMARY:Apríl\r\nEND:VEVENT\r\n"
                              "BEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20010401\r\n"
                              "SUMMARY:Apríl\r\nEND:VEVENT\r\n"
                              "END:VCALENDAR\r\n";
    const exchange::CommandResult result = import(twice);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The line end closes the number, so that 1 doesn't match 10 or 12.
    EXPECT_NE(result.out.find("Pridané pripomienky: 1\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("medzi pripomienkami: 2\n"), std::string::npos) << result.out;
    EXPECT_EQ(reminders(),
              sortedFileOf({text::fromUtf8("14 3 Narodeniny Zuzany"), reminder(1, 4, "Apríl")}));
}

TEST_F(Import, EachEventIsTakenOnItsDayOrRefusedWithTheReason) {
    struct Case {
        const char* lines; // of the event, between its BEGIN and END
        // With a day the event is taken and reason is null. Without one it is refused and reason
        // has to be set, since that branch passes it to find().
        std::optional<std::pair<int, int>> dayMonth;
        const char* reason;
    };
    // Day 60 of the year is 29.2. in a leap year and 1.3. in others. Day 61 is 1.3. or 2.3., which
    // is where 30.2. lands when days past the end of February are counted on, so it is stored as
    // 30.2. Day 100 is 9.4. or 10.4., which no one date covers, hence the refusal. INTERVAL and
    // COUNT don't refuse an event, and BYMONTH=6 alone moves a start on 1.1. to 1.6.
    const Case cases[] = {
        {"DTSTART;VALUE=DATE:20100612\r\nRRULE:FREQ=YEARLY;BYMONTH=6;BYMONTHDAY=12",
         std::pair(12, 6), nullptr},
        {"DTSTART;VALUE=DATE:20100101\r\nRRULE:FREQ=YEARLY;BYMONTH=6", std::pair(1, 6), nullptr},
        {"DTSTART;VALUE=DATE:20120229\r\nRRULE:FREQ=YEARLY;RSCALE=GREGORIAN;SKIP=FORWARD",
         std::pair(29, 2), nullptr},
        {"DTSTART;VALUE=DATE:20000229\r\nRRULE:FREQ=YEARLY;BYYEARDAY=60", std::pair(29, 2),
         nullptr},
        {"DTSTART;VALUE=DATE:20000301\r\nRRULE:FREQ=YEARLY;BYYEARDAY=61", std::pair(30, 2),
         nullptr},
        {"DTSTART;VALUE=DATE:20240105\r\nRRULE:FREQ=YEARLY;INTERVAL=2;COUNT=3", std::pair(5, 1),
         nullptr},
        {"DTSTART:20240105T100000", std::pair(5, 1), nullptr}, // floating: the same day anywhere
        {"DTSTART:garbage", std::nullopt, "dátum začiatku udalosti sa nedá prečítať"},
        {"DTSTART;VALUE=DATE:20241350", std::nullopt, "dátum začiatku udalosti nie je platný"},
        {"DTSTART;VALUE=DATE:20230229", std::nullopt, "dátum začiatku udalosti nie je platný"},
        {"DTSTART;VALUE=DATE:20240105\r\nRRULE:FREQ=FORTNIGHTLY", std::nullopt,
         "pravidlo opakovania sa nedá prečítať"},
        {"DTSTART;VALUE=DATE:20240105\r\nRRULE:FREQ=DAILY", std::nullopt, "opakuje sa každý deň"},
        {"DTSTART;VALUE=DATE:20240105\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=5", std::nullopt,
         "opakuje sa každý mesiac"},
        {"DTSTART;VALUE=DATE:20240131\r\nRRULE:FREQ=YEARLY;BYMONTHDAY=-1", std::nullopt,
         "počíta od konca mesiaca"},
        {"DTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=YEARLY;BYMONTH=1,7", std::nullopt,
         "opakuje sa viackrát do roka"},
        {"DTSTART;VALUE=DATE:20240409\r\nRRULE:FREQ=YEARLY;BYYEARDAY=100", std::nullopt,
         "nemá stály dátum"},
        {"DTSTART;VALUE=DATE:20240101\r\nRRULE:FREQ=YEARLY;RSCALE=HEBREW", std::nullopt,
         "iného kalendára"},
        {"DTSTART;VALUE=DATE:20240105\r\nSTATUS:CANCELLED", std::nullopt, "udalosť je zrušená"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        std::filesystem::remove_all(dir_.path() / "DATA");
        const exchange::CommandResult result =
            import(std::string("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n") + c.lines +
                   "\r\nSUMMARY:Udalosť\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
        ASSERT_EQ(result.exitCode, 0) << result.err;
        if (c.dayMonth) {
            EXPECT_EQ(reminders(),
                      fileOf({reminder(c.dayMonth->first, c.dayMonth->second, "Udalosť")}))
                << result.out;
        } else {
            EXPECT_EQ(reminders(), "");
            // The reason is looked for only between the start of this refusal and its line end, so
            // the same words elsewhere in the output don't count. The position is asserted first
            // because substr() throws on npos.
            const std::size_t refused = result.out.find("  udalosť č. 1 „Udalosť“: ");
            ASSERT_NE(refused, std::string::npos) << result.out;
            EXPECT_NE(
                result.out.substr(refused, result.out.find('\n', refused) - refused).find(c.reason),
                std::string::npos)
                << result.out;
        }
    }
    // A summary that the code page cannot hold at all is no name.
    const exchange::CommandResult emoji =
        import("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240105\r\n"
               "SUMMARY:🎉🎂\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    EXPECT_NE(emoji.out.find("  udalosť č. 1: udalosť nemá názov (SUMMARY)"), std::string::npos)
        << emoji.out;
}

// A zone whose changes are written with a rule finer than yearly would have the library step
// through every change since its start; the zone of that name that the system knows stands in.
TEST_F(Import, AZoneThatChangesEveryHourIsNotSteppedThrough) {
    // The event falls between the American change to summer time on 10.3.2024 and the European one
    // on 31.3.2024, when the two places are 5 hours apart and not 6: 23:00 at UTC-4 is 3:00 UTC
    // and 4:00 at UTC+1.
    const std::string calendar =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:America/New_York\r\n"
        "BEGIN:DAYLIGHT\r\nTZOFFSETFROM:-0500\r\nTZOFFSETTO:-0400\r\nDTSTART:19700308T020000\r\n"
        "RRULE:FREQ=HOURLY;BYMONTH=3;BYDAY=2SU\r\nEND:DAYLIGHT\r\n"
        "BEGIN:STANDARD\r\nTZOFFSETFROM:-0400\r\nTZOFFSETTO:-0500\r\nDTSTART:19701101T020000\r\n"
        "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n"
        "BEGIN:VEVENT\r\nDTSTART;TZID=America/New_York:20240315T230000\r\n"
        "SUMMARY:Hovor s Bostonom\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // The steady clock isn't moved by changes to the system time, so these two readings measure
    // elapsed time alone.
    const auto started = std::chrono::steady_clock::now();
    const exchange::CommandResult result = import(calendar);
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // 23:00 in New York in March is 4:00 the next morning here.
    EXPECT_EQ(reminders(), fileOf({reminder(16, 3, "Hovor s Bostonom")})) << result.out;
    // Stepping through the hours since 1970 takes minutes; the import takes milliseconds.
    EXPECT_LT(took, std::chrono::seconds(5));
}

// What other programs write at their worst: the file is refused whole with a Slovak reason and
// the reminders stay as they were, or its valid entries come in and the rest is counted.
TEST_F(Import, BadInputIsRefusedOrTakenInPartNeverHalfWritten) {
    const std::string before = reminder(1, 1, "Nový rok") + "\r\n";
    const std::string calendar = sample("calendar-export.ics");
    const std::string contacts = sample("phone-contacts-2.1.vcf");
    std::string crOnly = calendar;
    for (std::size_t at; (at = crOnly.find("\r\n")) != std::string::npos;) {
        crOnly.replace(at, 2, "\r");
    }
    // These two bytes are the byte-order mark of little-endian UTF-16, so each unit follows with
    // its low byte first: á is U+00E1 and becomes E1 00.
    std::string utf16 = "\xFF\xFE";
    for (const char16_t c : std::u16string_view(
             u"BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ján\r\nBDAY:--0612\r\nEND:VCARD\r\n")) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    std::string hugePhoto = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Veľká Fotka\r\nPHOTO;ENCODING=b:";
    // Each turn adds 74 letters, CR LF and the space that marks a folded line, 77 bytes in all, so
    // 700,000 turns make 53.9 million bytes of a single property. A birthday and a second contact
    // come after it, so the reader has to get through the whole photo to find them.
    for (int i = 0; i < 700'000; ++i) {
        hugePhoto += std::string(74, 'A') + "\r\n ";
    }
    hugePhoto += "AA\r\nBDAY:1980-05-17\r\nEND:VCARD\r\n"
                 "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Druhý\r\nBDAY:19810518\r\nEND:VCARD\r\n";
    const std::string hugeSummary = "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART;VALUE=DATE:20240102"
                                    "\r\nSUMMARY:" +
                                    std::string(50'000'000, 'x') +
                                    "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // Works on a copy and removes the first occurrence only. If the sample doesn't contain the
    // line, find() gives npos and erase() throws, so a case can't pass unnoticed with an unchanged
    // file.
    const auto without = [](std::string bytes, const std::string& line) {
        return bytes.erase(bytes.find(line), line.size());
    };
    std::string binary(4096, '\0');
    // A fixed pattern, the same in every run. As 251 is prime and doesn't divide 7919, each full
    // stretch of 251 bytes holds every value from 0 to 250 once, zero and control bytes among
    // them.
    for (std::size_t i = 0; i < binary.size(); ++i) {
        binary[i] = static_cast<char>(i * 7919 % 251);
    }
    struct Case {
        const char* what;
        std::string bytes;
        // Refused whole with this reason; else the lines it adds and how many it refuses.
        const char* failure;
        std::vector<std::string> added;
        std::size_t refused;
    };
    // The whole calendar gives 7 reminders and 3 refusals. Without the END of its first event that
    // event is refused too, which leaves 6 and 4. Cut at “Oslava”, it keeps the four events before
    // the cut, and the event cut through is the single refusal, as the other three come later in
    // the file.
    const Case cases[] = {
        {"a letter",
         "Ahoj,\r\nposielam fotky z výletu.\r\n",
         "nie je to kalendár (iCalendar) ani kontakty (vCard)",
         {},
         0},
        {"an empty file", "", "nie je to kalendár (iCalendar) ani kontakty (vCard)", {}, 0},
        {"binary bytes", binary, "nie je to kalendár (iCalendar) ani kontakty (vCard)", {}, 0},
        {"a calendar cut off in an event",
         calendar.substr(0, calendar.find("Oslava")),
         nullptr,
         {reminder(14, 3, "Narodeniny Zuzany"),
          reminder(29, 2, "Narodeniny Ľuboša (prestupný rok)"),
          reminder(24, 12, "Štedrý deň, večera u starých rodičov v Banskej Štiavnic"),
          reminder(16, 3, "Telefonát s Bostonom")},
         1},
        {"a calendar with CR alone at the line ends",
         crOnly,
         nullptr,
         {reminder(14, 3, "Narodeniny Zuzany"),
          reminder(29, 2, "Narodeniny Ľuboša (prestupný rok)"),
          reminder(24, 12, "Štedrý deň, večera u starých rodičov v Banskej Štiavnic"),
          reminder(16, 3, "Telefonát s Bostonom"), reminder(4, 7, "Oslava Dňa nezávislosti"),
          reminder(1, 1, "Prípitok o polnoci"), reminder(27, 10, "Výročie firmy")},
         3},
        {"contacts after a UTF-8 byte-order mark",
         "\xEF\xBB\xBF" + contacts,
         nullptr,
         {reminder(12, 3, "Narodeniny Ľudmila Čierna zo Žiliny, sestra"),
          reminder(4, 7, "Narodeniny Ödön Szabó")},
         0},
        {"contacts in UTF-16", utf16, nullptr, {reminder(12, 6, "Narodeniny Ján")}, 0},
        {"contacts of 50 MB, mostly a photo",
         hugePhoto,
         nullptr,
         {reminder(17, 5, "Narodeniny Veľká Fotka"), reminder(18, 5, "Narodeniny Druhý")},
         0},
        {"an event named with 50 MB",
         hugeSummary,
         nullptr,
         {reminder(2, 1, std::string(55, 'x'))},
         0},
        {"a contact cut off",
         contacts.substr(0, contacts.find("BDAY:2001")),
         nullptr,
         {reminder(12, 3, "Narodeniny Ľudmila Čierna zo Žiliny, sestra")},
         1},
        // A lost END costs the one entry, not the ones after it.
        {"an event without its END",
         without(calendar, "END:VALARM\r\nEND:VEVENT\r\n"),
         nullptr,
         {reminder(29, 2, "Narodeniny Ľuboša (prestupný rok)"),
          reminder(24, 12, "Štedrý deň, večera u starých rodičov v Banskej Štiavnic"),
          reminder(16, 3, "Telefonát s Bostonom"), reminder(4, 7, "Oslava Dňa nezávislosti"),
          reminder(1, 1, "Prípitok o polnoci"), reminder(27, 10, "Výročie firmy")},
         4},
        {"a contact without its END",
         without(contacts, "END:VCARD\r\n"),
         nullptr,
         {reminder(4, 7, "Narodeniny Ödön Szabó")},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the same file again, since the one before may have added lines to
        // it.
        dir_.write("DATA/PAMATAJ.ANO", before);
        const exchange::CommandResult result = import(c.bytes);
        // A refusal has to leave the file equal byte for byte, besides giving exit code 1 and a
        // reason.
        if (c.failure) {
            EXPECT_EQ(result.exitCode, 1);
            EXPECT_NE(result.err.find(c.failure), std::string::npos) << result.err;
            EXPECT_NE(result.err.find("Nič sa nezapísalo."), std::string::npos) << result.err;
            EXPECT_EQ(reminders(), before);
            continue;
        }
        ASSERT_EQ(result.exitCode, 0) << result.err;
        // The old reminder is part of the expected file, so an import that adds the right lines
        // but loses the earlier one fails.
        std::vector<std::string> all = c.added;
        all.push_back(reminder(1, 1, "Nový rok"));
        EXPECT_EQ(reminders(), sortedFileOf(all)) << result.out;
        EXPECT_NE(result.out.find("Odmietnuté: " + std::to_string(c.refused) + "\n"),
                  std::string::npos)
            << result.out;
    }
}

// Runs without the fixture, in whatever time zone the process has, so a value with a time has to
// give the date as written: 1985-03-14T00:00:00Z is 14.3. even where the local clock still shows
// the 13th.
TEST(Birthday, TheFormsPhonesAndAddressBooksWrite) {
    struct Case {
        const char* value;
        std::optional<std::pair<int, int>> dayMonth;
    };
    // Without a year 29.2. is taken, as some years have it, but 2001 has none and is refused.
    // 31.4. exists in no year, so it is refused even without one.
    const Case cases[] = {
        {"--0612", std::pair(12, 6)},
        {"--06-12", std::pair(12, 6)},
        {"19850314", std::pair(14, 3)},
        {"1985-03-14", std::pair(14, 3)},
        {"1985-03-14T00:00:00Z", std::pair(14, 3)},
        {"19850314T120000", std::pair(14, 3)},
        {"1604-05-17", std::pair(17, 5)}, // a year some address books write for "unknown"
        {" 2000-02-29 ", std::pair(29, 2)},
        {"--0229", std::pair(29, 2)},
        {"2001-02-29", std::nullopt}, // no such day that year
        {"1990-13-45", std::nullopt},
        {"--0431", std::nullopt},
        {"1985-03", std::nullopt},
        {"okolo 1900", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<exchange::Birthday> day = exchange::birthdayOf(c.value);
        // Also guards the dereference below: past this line, a day that was read means that the
        // case expects one.
        ASSERT_EQ(day.has_value(), c.dayMonth.has_value()) << c.value;
        if (day) {
            EXPECT_EQ(std::pair(day->day, day->month), *c.dayMonth) << c.value;
        }
    }
}

} // namespace

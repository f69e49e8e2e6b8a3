#include "data/NewReminder.h"

#include "data/StringListFile.h"
#include "data/Text.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The leading number of each text counts and what follows it is ignored, so "12abc" and "6x" give
// 12.6. Text without a number is refused. 4294967301 is 2^32 + 5: a reading that wrapped at 32
// bits would take it for day 5, so that row proves that large values are refused, not cut down.
TEST(NewReminder, ValidDayMonthAcceptsTheDaysOfAYearWithoutAYear) {
    const struct {
        const char* day;
        const char* month;
        std::optional<DayMonth> result;
    } cases[] = {
        // Every month's last day; February has its 29th in every year, and no 30th.
        {"31", "1", DayMonth{31, 1}},
        {"29", "2", DayMonth{29, 2}},
        {"30", "2", std::nullopt},
        {"31", "3", DayMonth{31, 3}},
        {"30", "4", DayMonth{30, 4}},
        {"31", "4", std::nullopt},
        {"31", "6", std::nullopt},
        {"31", "7", DayMonth{31, 7}},
        {"31", "8", DayMonth{31, 8}},
        {"31", "9", std::nullopt},
        {"31", "11", std::nullopt},
        {"31", "12", DayMonth{31, 12}},
        {"1", "1", DayMonth{1, 1}},
        // Out of range.
        {"0", "5", std::nullopt},
        {"32", "5", std::nullopt},
        {"5", "0", std::nullopt},
        {"5", "13", std::nullopt},
        {"-1", "5", std::nullopt},
        {"5", "-12", std::nullopt},
        // What a box may hold besides a number: read as the date boxes read.
        {"", "5", std::nullopt},
        {"5", "", std::nullopt},
        {"?", "?", std::nullopt},
        {"?", "5", std::nullopt},
        {"05", "3", DayMonth{5, 3}},
        {"5.", "3", DayMonth{5, 3}},
        {" 5", "+3", DayMonth{5, 3}},
        {"5", "03.", DayMonth{5, 3}},
        {"12abc", "6x", DayMonth{12, 6}},
        // Longer than any number a box should hold: the whole text counts.
        {"000000000000005", "3", DayMonth{5, 3}},
        {"4294967301", "3", std::nullopt},
        {"99999999999999999999999", "3", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.day + "\" \"" + c.month + "\"");
        const std::optional<DayMonth> result = ValidDayMonth(c.day, c.month);
        // This has to be an ASSERT: after a mismatch the code below would read a value from an
        // empty optional.
        ASSERT_EQ(result.has_value(), c.result.has_value());
        if (result) {
            EXPECT_EQ(result->day, c.result->day);
            EXPECT_EQ(result->month, c.result->month);
        }
    }
}

// The sum of day and daysAfter carries into the next month, and from December into month 1 with no
// year to adjust: 30.12. plus 2 gives 1.1. For 31.4. plus 1, simply taking 30 off 32 would give
// 2.5., but the table wants 1.5., the same as from 30.4.
TEST(NewReminder, PresetDayMonthCountsOnThroughMonthAndYearEnds) {
    const struct {
        int daysAfter, viewDay, viewMonth;
        DayMonth preset;
    } cases[] = {
        {0, 15, 6, {15, 6}},
        {1, 15, 6, {16, 6}},
        {2, 15, 6, {17, 6}},
        {0, 31, 12, {31, 12}},
        {1, 30, 1, {31, 1}},
        {2, 30, 1, {1, 2}},
        {1, 31, 1, {1, 2}},
        {2, 31, 1, {2, 2}},
        {1, 29, 4, {30, 4}},
        {2, 29, 4, {1, 5}},
        {1, 30, 4, {1, 5}},
        {2, 30, 4, {2, 5}},
        {1, 31, 12, {1, 1}},
        {2, 30, 12, {1, 1}},
        {2, 31, 12, {2, 1}},
        {1, 30, 12, {31, 12}},
        // February always has a 29th.
        {1, 28, 2, {29, 2}},
        {2, 28, 2, {1, 3}},
        {1, 29, 2, {1, 3}},
        {2, 29, 2, {2, 3}},
        {2, 27, 2, {29, 2}},
        // A day the month lacks, left in the view date by the date boxes, counts on as past
        // the month's end.
        {1, 31, 4, {1, 5}},
        {2, 31, 4, {2, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.daysAfter) + " after " + std::to_string(c.viewDay) + "." +
                     std::to_string(c.viewMonth) + ".");
        EXPECT_EQ(PresetDayMonth(c.daysAfter, c.viewDay, c.viewMonth), c.preset);
    }
}

TEST(NewReminder, TheLineHasDayAndMonthInThreeCharactersEachThenABlankAndTheText) {
    const std::string longest(reminderTextLimit, 'x');
    const struct {
        DayMonth date;
        std::string text;
        std::string line;
    } cases[] = {
        {{5, 3}, text::fromUtf8("Čaj"), text::fromUtf8("  5  3 Čaj")},
        {{31, 12}, "Silvester", " 31 12 Silvester"},
        {{29, 2}, "   ", " 29  2    "},
        {{1, 10}, longest, "  1 10 " + longest},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(composeReminderLine(c.date, c.text), c.line);
    }
    // The fixed part takes 7 characters, so 62 also pins reminderTextLimit at 55; changing the
    // limit has to fail here.
    EXPECT_EQ(composeReminderLine({1, 10}, longest).size(), 62u);
}

// Whatever text a caller hands over, a new reminder's line and an edited line reach the file as
// one line each, and the file reads back as the entries saved.
TEST(NewReminder, ALineBreakInTheTextNeverReachesTheFileAndOtherBytesStay) {
    const struct {
        const char* what;
        std::string text;
        std::string kept;
    } cases[] = {
        {"LF", "Prv\xFD riadok\nDruh\xFD 12 5 riadok", "Prv\xFD riadok Druh\xFD 12 5 riadok"},
        {"CR", "a\rb", "a b"},
        {"CR LF, one blank", "a\r\nb", "a b"},
        {"LF CR, two line ends", "a\n\rb", "a  b"},
        {"an empty line between", "a\r\n\r\nb", "a  b"},
        {"at both ends", "\r\na\n", " a "},
        {"only line ends", "\n\n", "  "},
        // A hand-edited file may hold tabs and other control bytes in a line: they stay.
        {"tab, NUL and others", std::string("a\tb\0c\x01\x7F\x81", 8),
         std::string("a\tb\0c\x01\x7F\x81", 8)},
    };
    TempWorkDir dir;
    dir.write("DATA/PAMATAJ.ANO", "");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string composed = composeReminderLine({30, 4}, c.text);
        EXPECT_EQ(composed, " 30  4 " + c.kept);
        const std::string edited = withoutLineBreaks(" 1  5 " + c.text);
        EXPECT_EQ(edited, " 1  5 " + c.kept);

        const std::vector<std::string> saved = {composed, edited};
        saveLines("DATA\\PAMATAJ.ANO", saved);
        EXPECT_EQ(dir.read("DATA/PAMATAJ.ANO"), composed + "\r\n" + edited + "\r\n");
        EXPECT_EQ(loadLines("DATA\\PAMATAJ.ANO", EmptyLines::drop), saved);
    }
}

} // namespace

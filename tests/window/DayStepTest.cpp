#include "DayStep.h"
#include "Calendar.h"
#include "DateBoxes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <ostream>

void PrintTo(const DayMonthYear& date, std::ostream* out) {
    *out << dateText(date);
}

namespace {

using namespace std::chrono;

DayMonthYear fieldsOf(year_month_day date) {
    return {static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(static_cast<unsigned>(date.month())), static_cast<int>(date.year())};
}

// Every day of 141 years, with the leap flag the window passes (the Gregorian rule), against
// the standard calendar: across every month end, every year end and the century years 2000
// and 2100.
TEST(DayStep, FollowsTheCalendarOnEveryDayFrom1970To2110) {
    const sys_days first = sys_days{1970y / January / 1};
    const sys_days last = sys_days{2110y / December / 31};
    for (sys_days day = first; day <= last; day += days{1}) {
        const DayMonthYear today = fieldsOf(year_month_day{day});
        const int leap = leapYearOf(today.year);
        ASSERT_EQ(NextDay(today.day, today.month, today.year, leap),
                  fieldsOf(year_month_day{day + days{1}}))
            << "after " << dateText(today);
        ASSERT_EQ(PreviousDay(today.day, today.month, today.year, leap),
                  fieldsOf(year_month_day{day - days{1}}))
            << "before " << dateText(today);
    }
}

struct StepCase {
    DayMonthYear from;
    int leap;
    DayMonthYear forward;
    DayMonthYear back;
};

TEST(DayStep, StepsAcrossMonthAndYearEnds) {
    const StepCase cases[] = {
        // The year ends are crossed at every year, the first and last of the year box too.
        {{31, 12, 2003}, 0, {1, 1, 2004}, {30, 12, 2003}},
        {{31, 12, 2099}, 0, {1, 1, 2100}, {30, 12, 2099}},
        {{1, 1, 1981}, 0, {2, 1, 1981}, {31, 12, 1980}},
        {{1, 1, 1980}, 1, {2, 1, 1980}, {31, 12, 1979}},
        // February by the leap flag.
        {{28, 2, 2004}, 1, {29, 2, 2004}, {27, 2, 2004}},
        {{29, 2, 2004}, 1, {1, 3, 2004}, {28, 2, 2004}},
        {{28, 2, 2003}, 0, {1, 3, 2003}, {27, 2, 2003}},
        {{1, 3, 2004}, 1, {2, 3, 2004}, {29, 2, 2004}},
        {{1, 3, 2003}, 0, {2, 3, 2003}, {28, 2, 2003}},
        // The first of a month steps back to the last of the one before.
        {{1, 5, 2004}, 1, {2, 5, 2004}, {30, 4, 2004}},
        {{1, 8, 2004}, 1, {2, 8, 2004}, {31, 7, 2004}},
        {{1, 12, 2004}, 1, {2, 12, 2004}, {30, 11, 2004}},
        {{1, 2, 2004}, 1, {2, 2, 2004}, {31, 1, 2004}},
        {{30, 4, 2004}, 1, {1, 5, 2004}, {29, 4, 2004}},
        {{30, 1, 2004}, 1, {31, 1, 2004}, {29, 1, 2004}},
        // The step follows the flag it is given, not a rule of its own.
        {{28, 2, 2100}, 0, {1, 3, 2100}, {27, 2, 2100}},
        {{28, 2, 2100}, 1, {29, 2, 2100}, {27, 2, 2100}},
        {{1, 3, 2100}, 0, {2, 3, 2100}, {28, 2, 2100}},
        // A day the month lacks, as the day box can give it, only grows or shrinks by one.
        {{31, 4, 2004}, 1, {32, 4, 2004}, {30, 4, 2004}},
        {{30, 2, 2004}, 1, {31, 2, 2004}, {29, 2, 2004}},
        {{29, 2, 2003}, 0, {30, 2, 2003}, {28, 2, 2003}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(dateText(c.from) + " leap " + std::to_string(c.leap));
        EXPECT_EQ(NextDay(c.from.day, c.from.month, c.from.year, c.leap), c.forward);
        EXPECT_EQ(PreviousDay(c.from.day, c.from.month, c.from.year, c.leap), c.back);
    }
}

TEST(DayStep, DateTextHasNoLeadingZerosOrBlanks) {
    EXPECT_EQ(dateText({5, 3, 2004}), "5.3.2004");
    EXPECT_EQ(dateText({9, 1, 2004}), "9.1.2004");
    EXPECT_EQ(dateText({31, 12, 1979}), "31.12.1979");
    EXPECT_EQ(dateText({31, 12, 0}), "31.12.0");
}

TEST(DateBoxes, ReadTheNumberATextStartsWith) {
    constexpr long long most = std::numeric_limits<long long>::max();
    const struct {
        const char* text;
        long long number;
    } cases[] = {
        {"12", 12},
        {"  7", 7},
        {"\t\r\n\v\f9", 9},
        {"08", 8},
        {"+5", 5},
        {"-3", -3},
        {"29abc", 29},
        {"1 2", 1},
        {"0x1A", 0},
        {"abc", 0},
        {"", 0},
        {"-", 0},
        {"+-4", 0},
        {"- 4", 0},
        {"?", 0},
        {"99999999999999999999999", most},
        {"-99999999999999999999999", -most},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(boxNumber(c.text), c.number) << '"' << c.text << '"';
    }
}

TEST(DateBoxes, OutOfRangeNumbersBecomeTheFallback) {
    EXPECT_EQ(boxValue("1", 1, 31, 11), 1);
    EXPECT_EQ(boxValue("31", 1, 31, 11), 31);
    EXPECT_EQ(boxValue("0", 1, 31, 11), 11);
    EXPECT_EQ(boxValue("32", 1, 31, 11), 11);
    EXPECT_EQ(boxValue("-1", 1, 12, 11), 11);
    EXPECT_EQ(boxValue("abc", 1, 12, 11), 11);
    EXPECT_EQ(boxValue("7776", 1, 7776, 1980), 7776);
    EXPECT_EQ(boxValue("7777", 1, 7776, 1980), 1980);
    // Far beyond every range, yet no overflow on the way to the fallback.
    EXPECT_EQ(boxValue("4294967297", 1, 31, 11), 11);
}

TEST(DateBoxes, PullsBackOnlyADayTheChosenMonthLacks) {
    const struct {
        const char* day;
        int month;
        int leap;
        const char* shown;
    } cases[] = {
        {"31", 2, 1, "29"}, {"30", 2, 1, "29"},  {"29", 2, 1, "29"},    {"31", 2, 0, "28"},
        {"29", 2, 0, "28"}, {"28", 2, 0, "28"},  {"45", 2, 1, "29"},    {"31", 4, 1, "30"},
        {"30", 4, 1, "30"}, {"29", 4, 1, "29"},  {"32", 4, 1, "32"},    {"abc", 4, 1, "abc"},
        {"31", 1, 0, "31"}, {"40", 12, 0, "40"}, {"31 x", 11, 0, "30"}, {"", 2, 0, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dayTextForMonth(c.day, c.month, c.leap), c.shown)
            << '"' << c.day << "\" month " << c.month << " leap " << c.leap;
    }
}

} // namespace

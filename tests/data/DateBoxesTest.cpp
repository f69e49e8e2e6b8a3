/*
 * Checks how the text of a date box becomes a number, when that number gives way to a fallback,
 * and when a day is pulled back to fit the chosen month.
 */
#include "data/DateBoxes.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(DateBoxes, ReadTheNumberATextStartsWith) {
    // Too many digits saturate instead of wrapping, and the lower limit is -most, not the type's
    // own minimum.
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

// The braces hold lowest, highest and fallback. Both ends count as inside: 31 stays 31, while 32
// gives 11.
TEST(DateBoxes, OutOfRangeNumbersBecomeTheFallback) {
    EXPECT_EQ(boxValue("1", {1, 31, 11}), 1);
    EXPECT_EQ(boxValue("31", {1, 31, 11}), 31);
    EXPECT_EQ(boxValue("0", {1, 31, 11}), 11);
    EXPECT_EQ(boxValue("32", {1, 31, 11}), 11);
    EXPECT_EQ(boxValue("-1", {1, 12, 11}), 11);
    EXPECT_EQ(boxValue("abc", {1, 12, 11}), 11);
    EXPECT_EQ(boxValue("7776", {1, 7776, 1980}), 7776);
    EXPECT_EQ(boxValue("7777", {1, 7776, 1980}), 1980);
    // Far beyond every range, yet no overflow on the way to the fallback.
    EXPECT_EQ(boxValue("4294967297", {1, 31, 11}), 11);
}

// February pulls even 45 back to 29, whereas April turns 31 into 30 but leaves 32 alone. Text with
// no number, such as "abc", comes back as it was.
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

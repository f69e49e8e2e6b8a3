#include "data/DayStep.h"

#include "data/Calendar.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>

void PrintTo(const CalendarDate& date, std::ostream* out) {
    *out << dateText(date);
}

namespace {

using namespace std::chrono;

CalendarDate fieldsOf(year_month_day date) {
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day()))};
}

// Every day of 141 years, with the leap flag the window passes (the Gregorian rule), against
// the standard calendar: across every month end, every year end and the century years 2000
// and 2100.
TEST(DayStep, FollowsTheCalendarOnEveryDayFrom1970To2110) {
    const sys_days first = sys_days{1970y / January / 1};
    const sys_days last = sys_days{2110y / December / 31};
    for (sys_days day = first; day <= last; day += days{1}) {
        const CalendarDate today = fieldsOf(year_month_day{day});
        const int leap = leapYearOf(today.year);
        ASSERT_EQ(NextDay(today, leap), fieldsOf(year_month_day{day + days{1}}))
            << "after " << dateText(today);
        ASSERT_EQ(PreviousDay(today, leap), fieldsOf(year_month_day{day - days{1}}))
            << "before " << dateText(today);
    }
}

// Every day the day box offers beyond a month's length (up to 31), in every month of the same
// years: forward the day after the month's last, back the month's last.
TEST(DayStep, FromADayTheMonthLacksReachesTheDaysAroundTheMonthsEnd) {
    for (int y = 1970; y <= 2110; ++y) {
        for (unsigned m = 1; m <= 12; ++m) {
            const year_month_day_last end{year{y} / month{m} / last};
            const sys_days lastDay{end};
            const int length = static_cast<int>(static_cast<unsigned>(end.day()));
            for (int day = length + 1; day <= 31; ++day) {
                const CalendarDate lacked{y, static_cast<int>(m), day};
                const int leap = leapYearOf(y);
                ASSERT_EQ(NextDay(lacked, leap), fieldsOf(year_month_day{lastDay + days{1}}))
                    << "after " << dateText(lacked);
                ASSERT_EQ(PreviousDay(lacked, leap), fieldsOf(year_month_day{lastDay}))
                    << "before " << dateText(lacked);
            }
        }
    }
}

struct StepCase {
    CalendarDate from;
    int leap;
    CalendarDate forward;
    CalendarDate back;
};

TEST(DayStep, StepsAcrossMonthAndYearEnds) {
    const StepCase cases[] = {
        // The year ends are crossed at every year, the first and last of the year box too.
        {{2003, 12, 31}, 0, {2004, 1, 1}, {2003, 12, 30}},
        {{2099, 12, 31}, 0, {2100, 1, 1}, {2099, 12, 30}},
        {{1981, 1, 1}, 0, {1981, 1, 2}, {1980, 12, 31}},
        {{1980, 1, 1}, 1, {1980, 1, 2}, {1979, 12, 31}},
        // February by the leap flag.
        {{2004, 2, 28}, 1, {2004, 2, 29}, {2004, 2, 27}},
        {{2004, 2, 29}, 1, {2004, 3, 1}, {2004, 2, 28}},
        {{2003, 2, 28}, 0, {2003, 3, 1}, {2003, 2, 27}},
        {{2004, 3, 1}, 1, {2004, 3, 2}, {2004, 2, 29}},
        {{2003, 3, 1}, 0, {2003, 3, 2}, {2003, 2, 28}},
        // The first of a month steps back to the last of the one before.
        {{2004, 5, 1}, 1, {2004, 5, 2}, {2004, 4, 30}},
        {{2004, 8, 1}, 1, {2004, 8, 2}, {2004, 7, 31}},
        {{2004, 12, 1}, 1, {2004, 12, 2}, {2004, 11, 30}},
        {{2004, 2, 1}, 1, {2004, 2, 2}, {2004, 1, 31}},
        {{2004, 4, 30}, 1, {2004, 5, 1}, {2004, 4, 29}},
        {{2004, 1, 30}, 1, {2004, 1, 31}, {2004, 1, 29}},
        // The step follows the flag it is given, not a rule of its own.
        {{2100, 2, 28}, 0, {2100, 3, 1}, {2100, 2, 27}},
        {{2100, 2, 28}, 1, {2100, 2, 29}, {2100, 2, 27}},
        {{2100, 3, 1}, 0, {2100, 3, 2}, {2100, 2, 28}},
        // A day the month lacks, as the day box can give it: forward to the 1st of the next
        // month, back to the month's last day.
        {{2004, 4, 31}, 1, {2004, 5, 1}, {2004, 4, 30}},
        {{2004, 2, 30}, 1, {2004, 3, 1}, {2004, 2, 29}},
        {{2004, 2, 31}, 1, {2004, 3, 1}, {2004, 2, 29}},
        {{2003, 2, 29}, 0, {2003, 3, 1}, {2003, 2, 28}},
        {{2003, 2, 31}, 0, {2003, 3, 1}, {2003, 2, 28}},
        {{2004, 11, 31}, 1, {2004, 12, 1}, {2004, 11, 30}},
        {{2100, 2, 29}, 0, {2100, 3, 1}, {2100, 2, 28}},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(dateText(c.from) + " leap " + std::to_string(c.leap));
        EXPECT_EQ(NextDay(c.from, c.leap), c.forward);
        EXPECT_EQ(PreviousDay(c.from, c.leap), c.back);
    }
}

} // namespace

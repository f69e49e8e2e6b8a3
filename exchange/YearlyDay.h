#pragma once

// The day of the year on which a reminder of a day and a month falls, as a rule that holds in
// every year. The window shows a reminder of a day that its month lacks on the days after the
// month's end: 31.4. on 1.5., 29.2. on 1.3. in common years, 30.2. on 1.3. in leap years and on
// 2.3. in common ones, 32.1. on 1.2. A day counted from the start of the year says just that for
// February (day 60 is 29.2. in leap years and 1.3. otherwise); the other months have one length.

#include <optional>

namespace exchange {

struct YearlyDay {
    // The day in the year 2000, a leap year, which starts the rule.
    int month = 0;
    int day = 0;
    // For the days of February past the 28th, the day of the year (60 to 62); 0 for a plain
    // date, which recurs on its day and month.
    int dayOfYear = 0;
    // Not the day and month of the reminder: its month lacks that day.
    bool moved = false;
};

// The day lists show a reminder at most this many days after the end of its month (32.1. on
// 1.2., 38.1. on 7.2.).
inline constexpr int farthestPastTheEnd = 7;

// Nothing for a day the window shows on no day of the year (0.5., 40.1., 5.13.), nor for one
// it shows in leap years only (36.2. on 7.3.).
std::optional<YearlyDay> yearlyDayOf(int day, int month);

// The reminder's day and month of a yearly rule on a day of the year: for the days of February
// past the 28th as yearlyDayOf gives them, the day before 29.2. as its date. Nothing for the
// days after 2.3., which fall on another date in leap years than in common ones.
struct DayAndMonth {
    int day = 0;
    int month = 0;
};
std::optional<DayAndMonth> reminderDayOfYear(int dayOfYear);

// 31, 30 or 29: the most days a month has in any year.
int longestMonth(int month);

} // namespace exchange

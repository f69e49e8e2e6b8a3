#pragma once

// The reminders as an iCalendar file (RFC 5545) that any calendar takes in: each one an all-day
// event that recurs every year on the day the window shows it.

#include "data/PackedLines.h"

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

namespace exchange {

struct WrittenCalendar {
    // The iCalendar text, UTF-8 with CR LF.
    std::string ics;
    std::size_t events = 0;
    // Events of reminders whose day their month lacks (31.4.): on the day the window shows them.
    std::size_t moved = 0;
    // The lines the window shows on no day, left out (Windows-1250).
    std::vector<std::string> leftOut;
};

// One event for every line of the reminder file that the window shows on some day, stamped
// with the time stamp.
WrittenCalendar writeCalendar(const PackedLines& lines, std::time_t stamp);

// The same in every export of the same line: a hash of its bytes and which of the lines of that
// text it is (1 for the first).
std::string eventUid(std::string_view line, std::size_t occurrence);

} // namespace exchange

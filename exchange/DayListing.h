#pragma once

// The four day lists of a date for a terminal, as the window shows them on that view date.

#include "data/Calendar.h"
#include "data/PackedLines.h"

#include <string>

namespace exchange {

struct DayListing {
    // Each list under its heading ("Dnes", "Zajtra", "Pozajtra", "Ostatné"), a line each,
    // Windows-1250, each line ended by LF.
    std::string text;
    // A list holds a line.
    bool anyDue = false;
};

// Over the master list's lines (the file's lines without the empty ones, sorted), for a date that
// exists.
DayListing listDay(const PackedLines& masterLines, const CalendarDate& date);

} // namespace exchange

#pragma once

#include <string>
#include <string_view>

// The application title taken from a Today line: the reminder text starts after the date
// prefix, whose length the view day and month give, and ends before the blanks that pad the
// line, or at position 55 at the latest.
std::string TitleFromTodayLine(std::string_view line, int viewDay, int viewMonth);

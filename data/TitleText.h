#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The application title taken from a Today line: the reminder text starts one blank after the
// line's own date prefix (a line without one, from its start) and ends before the blanks that
// pad the line, or at position 55 at the latest.
std::string TitleFromTodayLine(std::string_view line);

// TitleFromTodayLine reads no byte of a line beyond this many: the text ends at position 55 at
// the latest, and two more bytes tell whether three blanks begin there.
inline constexpr std::size_t titleLineReach = 58;

#pragma once

// What the program does instead of opening its window when its command line asks for it: the
// reminders written out as a calendar, a calendar's or contacts' entries read in, the day
// lists printed. None of it needs a display.

#include "data/Calendar.h"

#include <ctime>
#include <filesystem>
#include <string>

namespace exchange {

struct CommandResult {
    int exitCode = 0;
    // For the standard output and the standard error: Slovak, Windows-1250.
    std::string out;
    std::string err;
};

// The reminders of folder's DATA (empty: the working directory's) written to file as iCalendar.
// Reads the reminder file without writing it. Exit code 1 when nothing could be written.
CommandResult exportReminders(const std::filesystem::path& folder,
                              const std::filesystem::path& file, std::time_t now);

// The entries of a calendar or contacts file added to the working directory's reminders, which
// are prepared as at a start where there are none. Exit code 1, with nothing written, when the
// file is neither kind or cannot be read, or the reminder file cannot be written.
CommandResult importReminders(const std::filesystem::path& file);

// The four day lists of date over folder's reminders. Reads the reminder file without writing
// it. Exit code 0 when a list holds a line, 1 when none does or there is no reminder file.
CommandResult listReminders(const std::filesystem::path& folder, const CalendarDate& date);

} // namespace exchange

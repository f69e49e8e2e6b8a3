#pragma once

// Reminder files of any size for the benchmarks: random valid lines as the new-reminder save
// composes them (day and month right-aligned in three characters, a blank, 1 to 55 characters
// of text with Slovak letters), the same lines for the same count in every run.

#include <string>
#include <vector>

// Windows-1250 lines in random order.
std::vector<std::string> randomReminders(int count);

// The lines in the program's order, saved as the reminder file of the working directory the
// way the program saves it; returns them.
std::vector<std::string> writeReminderFile(int count);

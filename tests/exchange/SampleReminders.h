#pragma once

// Reminder files for the tests of the exchange: lines as the new-reminder save writes them.

#include <string>
#include <vector>

// A thousand different reminders in the program's order, in Windows-1250: every day of a leap
// year at least twice (29.2. and 31.12. among them), Slovak letters in every text, texts of the
// longest length and texts with the characters iCalendar escapes (, ; \ and a colon).
std::vector<std::string> thousandReminders();

// A reminder line in Windows-1250 from a UTF-8 text.
std::string reminder(int day, int month, const std::string& utf8Text);

// The lines as the file holds them: each ended by CR LF.
std::string fileOf(const std::vector<std::string>& lines);

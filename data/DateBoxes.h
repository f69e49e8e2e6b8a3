#pragma once

// How the date boxes are read. Whatever the user types must still give a usable number, so the
// reading never fails: leading white space, an optional sign, then digits up to the first other
// character; no digit reads as 0.

#include <string>
#include <string_view>

// The number a box text starts with. Digits beyond what a long long holds saturate instead of
// overflowing.
long long boxNumber(std::string_view text);

// The number of the text when it lies in low..high, else the fallback.
int boxValue(std::string_view text, int low, int high, int fallback);

// The day text to show when the month box changes: a day the chosen month lacks is pulled back
// to its last day (31 becomes 30, and a day above 28 in February becomes 29 or 28); any other
// text stays as it was, even one that is no day at all.
std::string dayTextForMonth(const std::string& dayText, int month, int leap);

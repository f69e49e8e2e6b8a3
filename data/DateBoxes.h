#pragma once

// How the date boxes are read. Whatever the user types must still give a usable number, so the
// reading never fails: leading white space, an optional sign, then digits up to the first other
// character; no digit reads as 0.

#include <string>
#include <string_view>
#include <vector>

// The number a box text starts with. Digits beyond what a long long holds saturate instead of
// overflowing.
long long boxNumber(std::string_view text);

// What a box accepts, and what it reads as when its number lies outside.
struct BoxRange {
    int low;
    int high;
    int fallback;
};

inline constexpr BoxRange dayBox{1, 31, 11};
inline constexpr BoxRange monthBox{1, 12, 11};
// The year box is read with two limits: opening date entry takes years up to 2999, a change of
// the month or year box up to 7776.
inline constexpr BoxRange yearBoxOnOpening{1, 2999, 1980};
inline constexpr BoxRange yearBoxOnChange{1, 7776, 1980};

// The number of the text when it lies in the range, else the range's fallback.
int boxValue(std::string_view text, BoxRange range);

// The lines a date box offers: the numbers first to last, one each.
std::vector<std::string> boxLines(int first, int last);

// The day text to show when the month box changes: a day the chosen month lacks is pulled back
// to its last day (31 becomes 30, and a day above 28 in February becomes 29 or 28); any other
// text stays as it was, even one that is no day at all.
std::string dayTextForMonth(const std::string& dayText, int month, int leap);

/*
 * Turns the text of the date boxes into numbers and makes the lines they offer. boxNumber does the
 * parsing and cannot fail; boxValue then holds its result to a range, while dayTextForMonth uses
 * it without one to fit a day to a newly chosen month.
 */
#include "data/DateBoxes.h"

#include "data/Calendar.h"

#include <limits>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

long long boxNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    constexpr long long limit = std::numeric_limits<long long>::max();
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = text[i] - '0';
        // Tested before multiplying, so nothing overflows: after 922337203685477580 a 7 still
        // fits, an 8 gives the limit, and further digits leave it there.
        value = value > (limit - digit) / 10 ? limit : value * 10 + digit;
    }
    return negative ? -value : value;
}

int boxValue(std::string_view text, BoxRange range) {
    const long long number = boxNumber(text);
    return number >= range.low && number <= range.high ? static_cast<int>(number) : range.fallback;
}

std::string dayTextForMonth(const std::string& dayText, int month, int leap) {
    const long long day = boxNumber(dayText);
    const int kind = monthKindOf(month);
    // Here "45" is pulled back too, whereas a 30-day month changes only 31 and leaves "45" as
    // typed.
    if (kind == 2 && day > 28) {
        return leap == 1 ? "29" : "28";
    }
    if (kind == 0 && day == 31) {
        return "30";
    }
    return dayText;
}

std::vector<std::string> boxLines(int first, int last) {
    std::vector<std::string> lines;
    if (last >= first) {
        lines.reserve(static_cast<std::size_t>(last - first + 1));
    }
    for (int number = first; number <= last; ++number) {
        lines.push_back(std::to_string(number));
    }
    return lines;
}

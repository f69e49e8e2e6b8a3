#include "data/TitleText.h"

#include "data/DayLists.h"

std::string TitleFromTodayLine(std::string_view line) {
    // The line's own prefix, not the view date: while the date boxes are open the view day and
    // month may differ from the date the lines were built for.
    const std::size_t prefix = datePrefixLength(line);
    const std::size_t start = prefix == 0 ? 0 : prefix + 1;
    // Position 55 is the last the title takes; the test for three blanks looks two further.
    constexpr std::size_t end = 56;
    static_assert(end + 2 == titleLineReach);
    const auto blank = [&](std::size_t i) { return i < line.size() && line[i] == ' '; };

    std::string title;
    for (std::size_t i = start; i < end && i < line.size(); ++i) {
        if (blank(i) && blank(i + 1) && blank(i + 2)) {
            break;
        }
        title += line[i];
    }
    return title;
}

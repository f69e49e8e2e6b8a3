#include "TitleText.h"

std::string TitleFromTodayLine(std::string_view line, int viewDay, int viewMonth) {
    const bool dayShort = viewDay < 10;
    const bool monthShort = viewMonth < 10;
    const std::size_t start = dayShort && monthShort ? 6 : (!dayShort && !monthShort ? 8 : 7);
    const std::size_t end = 56;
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

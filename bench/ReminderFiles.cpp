/*
 * Makes the benchmarks' input from nothing but a count: lines are drawn from a generator seeded
 * afresh on each call, then sorted and written under the data folder, so timings compare between
 * runs.
 */
#include "bench/ReminderFiles.h"

#include "data/Calendar.h"
#include "data/Collation.h"
#include "data/Paths.h"
#include "data/StringListFile.h"
#include "data/Text.h"

#include <cstdio>
#include <filesystem>
#include <random>

std::vector<std::string> randomReminders(int count) {
    // Converted to one byte per letter, so that indexing a random byte below gives a whole letter.
    const std::string letters = text::fromUtf8("aáäbcčdďeéfghiíjklĺľmnňoóôpqrŕsštťuúvwxyýzž"
                                               "AÁÄBCČDĎEÉFGHIÍJKLĹĽMNŇOÓÔPQRŔSŠTŤUÚVWXYÝZŽ");
    std::mt19937 random(16);
    const auto below = [&random](std::size_t bound) { return random() % bound; };
    std::vector<std::string> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        const int month = 1 + static_cast<int>(below(12));
        const int day = 1 + static_cast<int>(below(monthLength(monthKindOf(month), 1)));
        char head[32];
        std::snprintf(head, sizeof head, "%3d%3d ", day, month);
        std::string line = head;
        // Words of letters, a blank after about one in six; never first or last in the text.
        const std::size_t end = line.size() + 1 + below(55);
        while (line.size() < end) {
            // The head fills 7 characters, so size 7 means no text yet. With end at 10, a line of
            // 9 must take a letter. The draw comes after the cheaper tests; reordering them would
            // change every later line.
            if (line.size() > 7 && line.back() != ' ' && below(6) == 0 && line.size() + 1 < end) {
                line += ' ';
            } else {
                line += letters[below(letters.size())];
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<std::string> writeReminderFile(int count) {
    std::vector<std::string> lines = randomReminders(count);
    sortLines(lines);
    // A folder that already exists is no error here.
    std::filesystem::create_directories(hostPath(dataDirectoryPath));
    saveLines(reminderFilePath, lines);
    return lines;
}

/*
 * Builds expected and sample reminder data for the exchange tests: single lines through the
 * program's own composeReminderLine(), their bytes as a file, and a large sorted set.
 */
#include "tests/exchange/SampleReminders.h"

#include "data/Collation.h"
#include "data/NewReminder.h"
#include "data/Text.h"

#include <array>

std::string reminder(int day, int month, const std::string& utf8Text) {
    return composeReminderLine({day, month}, text::fromUtf8(utf8Text));
}

std::string fileOf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

std::vector<std::string> thousandReminders() {
    const std::array<const char*, 12> words = {
        "Narodeniny Ľubice",  "Meniny Šťastného",     "Zubár v Žiline",
        "Účet za plyn",       "Výročie svadby Ďurka", "Ťažká skúška",
        "Čerňákovci prídu",   "Ôsmy deň kúpeľov",     "Ňufáčik k veterinárovi",
        "Poistka; auto, dom", "Heslo: nové \\ staré", "Dňa, keď sa rodí Ŕ",
    };
    const std::array<int, 12> lengths = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    std::vector<std::string> lines;
    for (int i = 0; i < 1000; ++i) {
        // Runs through a leap year as day numbers and takes off whole months: i = 60 gives 61,
        // less 31 is 30, less 29 is 1, so 1.3. A thousand turns cover the 366 days twice and the
        // first 268 a third time.
        int day = i % 366 + 1;
        int month = 1;
        while (day > lengths[static_cast<std::size_t>(month - 1)]) {
            day -= lengths[static_cast<std::size_t>(month - 1)];
            ++month;
        }
        std::string text =
            std::string(words[static_cast<std::size_t>(i % 12)]) + " č. " + std::to_string(i);
        if (i % 97 == 0) {
            // The longest text a reminder takes.
            text += " a ešte dlhší text, ktorý siaha až po samý koniec riadku";
        }
        std::string line = reminder(day, month, text);
        // Cuts after conversion, when a letter is one byte, so none is split; the 7 bytes before
        // the text hold the date. The number precedes the added words and survives the cut.
        line.resize(std::min<std::size_t>(line.size(), 7 + reminderTextLimit));
        lines.push_back(line);
    }
    sortLines(lines);
    return lines;
}

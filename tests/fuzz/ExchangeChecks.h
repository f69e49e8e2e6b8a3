#pragma once

// What every entry a reader of calendars or contacts takes must be: a reminder the window reads
// back with the same day and month, a day of 1 to 31 in a month of 1 to 12, a text of 1 to 55
// letters of the code page without a control character; and every refusal says why.

#include "data/NewReminder.h"
#include "data/RecordReader.h"
#include "exchange/ImportedEntries.h"
#include "tests/fuzz/FuzzSupport.h"

#include <optional>
#include <string>

namespace fuzz {

inline void checkEntries(const exchange::ReadEntries& read) {
    for (const exchange::ImportedEntry& entry : read.entries) {
        check(entry.month >= 1 && entry.month <= 12, "a month of the year");
        check(entry.day >= 1 && entry.day <= 31, "a day of a month");
        check(!entry.text.empty() && entry.text.size() <= 55, "a text of 1 to 55 letters");
        check(entry.text.find_first_not_of(' ') != std::string::npos, "not only blanks");
        for (const char c : entry.text) {
            const auto byte = static_cast<unsigned char>(c);
            // The code page's undefined bytes stand for controls too.
            check(byte >= 0x20 && byte != 0x7F && byte != 0x81 && byte != 0x83 && byte != 0x88 &&
                      byte != 0x90 && byte != 0x98,
                  "no control character");
        }
        const std::optional<RecordVariables> record =
            parseRecordLine(composeReminderLine({entry.day, entry.month}, entry.text));
        check(record && record->recordDay == entry.day && record->recordMonth == entry.month,
              "the window reads the line's date back");
    }
    for (const exchange::RefusedEntry& refused : read.refused) {
        check(!refused.entry.empty() && !refused.reason.empty(), "a refusal says why");
    }
}

} // namespace fuzz

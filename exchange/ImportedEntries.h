#pragma once

// What a calendar or contacts file gives to import: the reminders it holds, and each entry that
// cannot be one, with the reason. Texts are Windows-1250.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace exchange {

struct ImportedEntry {
    int day = 0;
    int month = 0;
    // At most the length of a reminder text, never empty.
    std::string text;
};

struct RefusedEntry {
    // Which entry: "udalosť č. 3 „Porada“".
    std::string entry;
    std::string reason;
};

struct ReadEntries {
    // "kalendár (iCalendar)" or "kontakty (vCard)".
    std::string kind;
    std::vector<ImportedEntry> entries;
    std::vector<RefusedEntry> refused;
    // What the file holds besides that is no reminder and no mistake: contacts without a
    // birthday, tasks and notes of a calendar. A line each, with its count.
    std::vector<std::string> notes;
    // The file cannot be imported at all (it is neither kind): nothing of it is taken.
    std::optional<std::string> failure;
};

// A calendar or contacts file, told apart by its first line.
ReadEntries readExchangeFile(std::string bytes);

} // namespace exchange

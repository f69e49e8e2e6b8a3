#pragma once

// Imported reminders into the reminder file, through the save the window's own changes take:
// the file is replaced atomically, and what a running window or another program wrote
// meanwhile is kept, so a window that runs shows the new lines as soon as its watch sees them.

#include "data/Bootstrap.h"
#include "exchange/ImportedEntries.h"

#include <cstddef>
#include <vector>

namespace exchange {

struct ImportCounts {
    std::size_t added = 0;
    // Entries whose reminder the file holds already (the same day, month and text), or that came
    // twice.
    std::size_t duplicates = 0;
};

// Adds a line for each entry the file does not hold yet. Throws FileError, with the file left
// as it was, when it cannot be written.
ImportCounts addToReminderFile(PreparedReminders& reminders,
                               const std::vector<ImportedEntry>& entries);

} // namespace exchange

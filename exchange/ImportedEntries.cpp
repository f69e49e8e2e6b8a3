/*
 * Picks the reader for a file's bytes from its first line that isn't blank, and reports a failure
 * when neither kind matches.
 */
#include "exchange/ImportedEntries.h"

#include "data/Text.h"
#include "exchange/CalendarReader.h"
#include "exchange/ContactReader.h"
#include "exchange/ContentLines.h"

namespace exchange {

ReadEntries readExchangeFile(std::string bytes) {
    const ContentLines lines(std::move(bytes));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find_first_not_of(" \t") == std::string_view::npos) {
            continue;
        }
        const std::string begin = beginOf(lines[i]);
        if (begin == "VCALENDAR") {
            return readCalendar(lines);
        }
        if (begin == "VCARD") {
            return readContacts(lines);
        }
        // The first line with content decides alone, so a BEGIN further down is not looked for.
        break;
    }
    ReadEntries none;
    none.failure = text::fromUtf8("nie je to kalendár (iCalendar) ani kontakty (vCard)");
    return none;
}

} // namespace exchange

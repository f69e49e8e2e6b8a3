/*
 * Carries out the three command-line jobs and turns their outcome into an exit code and text for
 * the two output streams. Export and listing both load the reminder file through reminders and
 * pass its sorted lines on, to writeCalendar or listDay. Import goes the other way: it reads the
 * foreign file first and only then prepares the reminder file and adds the entries. Failures that
 * are caught or reported here end in failed.
 */
#include "exchange/Commands.h"

#include "data/Bootstrap.h"
#include "data/Paths.h"
#include "data/Text.h"
#include "data/WholeFile.h"
#include "exchange/CalendarWriter.h"
#include "exchange/DayListing.h"
#include "exchange/ImportedEntries.h"
#include "exchange/ReminderImport.h"

#include <new>
#include <optional>

namespace fs = std::filesystem;

namespace exchange {
namespace {

// Larger files are no calendar or address book a person keeps; reading them would only fill
// the memory.
constexpr std::size_t largestImport = std::size_t{256} << 20;

// The literals in this source are UTF-8 while the results are Windows-1250, so text with Slovak
// letters has to pass through here.
std::string w(std::string_view utf8) {
    return text::fromUtf8(utf8);
}

std::string line(const std::string& text) {
    return text + '\n';
}

CommandResult failed(std::string message) {
    return {1, {}, line(message)};
}

fs::path reminderFileIn(const fs::path& folder) {
    return folder.empty() ? hostPath(reminderFilePath) : hostPath(reminderFilePath, folder);
}

// The master list of the reminder file as a start would load it; nothing, with the message in
// failure, when there is no file or it cannot be read.
std::optional<SortedLines> reminders(const fs::path& folder, std::string& failure) {
    const fs::path file = reminderFileIn(folder);
    FileContent content = readSettledFile(file);
    // Tested before the bytes, so that a file that does not exist gets its own message and not the
    // one for a read error.
    if (content.missing()) {
        failure = w("Súbor s pripomienkami ") + displayPath(file) + w(" neexistuje.");
        return std::nullopt;
    }
    if (!content.bytes) {
        failure = readFailure(file, content.error);
        return std::nullopt;
    }
    return masterListOf(*content.bytes);
}

std::string count(const std::string& label, std::size_t n) {
    return line(label + ": " + std::to_string(n));
}

} // namespace

CommandResult exportReminders(const fs::path& folder, const fs::path& file, std::time_t now) {
    std::string failure;
    // Loaded before the target is touched: when the reminders cannot be read, an existing calendar
    // file stays as it is.
    const std::optional<SortedLines> master = reminders(folder, failure);
    if (!master) {
        return failed(failure);
    }
    const WrittenCalendar calendar = writeCalendar(master->lines, now);
    try {
        replaceWholeFile(file, calendar.ics);
    } catch (const FileError& error) {
        return failed(error.what());
    }
    CommandResult result;
    result.out =
        count(w("Pripomienky zapísané do kalendára ") + displayPath(file), calendar.events);
    if (calendar.moved > 0) {
        result.out += count(w("Z nich na deň, ktorý ich mesiac nemá, a preto v kalendári v deň, "
                              "keď ich ukazuje okno (31.4. je 1.5.)"),
                            calendar.moved);
    }
    if (!calendar.leftOut.empty()) {
        result.out += count(w("Vynechané riadky, ktoré okno neukazuje v žiadny deň"),
                            calendar.leftOut.size());
        for (const std::string& left : calendar.leftOut) {
            // The left-out line is Windows-1250 already; only the quotation marks need converting.
            result.out += line("  " + w("„") + left + w("“"));
        }
    }
    return result;
}

CommandResult importReminders(const fs::path& file) {
    // One byte over the limit is enough to tell the cases apart: a file of exactly 268435456 bytes
    // passes, and one that fills the extra byte is refused without reading the rest.
    FileContent content = readFileStart(file, largestImport + 1);
    if (!content.bytes) {
        return failed(readFailure(file, content.error));
    }
    const std::string nothing = w(" Nič sa nezapísalo.");
    if (content.bytes->size() > largestImport) {
        return failed(w("Súbor ") + displayPath(file) +
                      w(" je väčší ako 256 MB, taký kalendár ani kontakty nie sú.") + nothing);
    }
    ReadEntries read;
    try {
        read = readExchangeFile(std::move(*content.bytes));
    } catch (const std::bad_alloc&) {
        // Running out of memory while parsing is reported like any other unreadable file instead
        // of ending the program.
        read.failure = w("na jeho prečítanie nie je dosť pamäte");
    }
    if (read.failure) {
        return failed(w("Súbor ") + displayPath(file) + w(" sa nedá načítať: ") + *read.failure +
                      "." + nothing);
    }
    ImportCounts counts;
    try {
        // Reached only after the foreign file was read successfully, so a bad one ends the command
        // before the reminder file is prepared.
        PreparedReminders prepared = prepareReminderFile();
        counts = addToReminderFile(prepared, read.entries);
    } catch (const StartupError& error) {
        return failed(error.what() + nothing);
    } catch (const FileError& error) {
        return failed(error.what() + nothing);
    }
    // The exit code stays 0 even when every entry was a duplicate or refused; the counts tell the
    // user.
    CommandResult result;
    result.out = line(displayPath(file) + ": " + read.kind);
    result.out += count(w("Pridané pripomienky"), counts.added);
    result.out += count(w("Preskočené, lebo už sú medzi pripomienkami"), counts.duplicates);
    result.out += count(w("Odmietnuté"), read.refused.size());
    for (const RefusedEntry& refused : read.refused) {
        result.out += line("  " + refused.entry + ": " + refused.reason);
    }
    for (const std::string& note : read.notes) {
        result.out += line(note);
    }
    return result;
}

CommandResult listReminders(const fs::path& folder, const CalendarDate& date) {
    std::string failure;
    const std::optional<SortedLines> master = reminders(folder, failure);
    if (!master) {
        return failed(failure);
    }
    const DayListing listing = listDay(master->lines, date);
    // The listing goes to the standard output in both cases; only the exit code tells whether
    // something is due.
    return {listing.anyDue ? 0 : 1, listing.text, {}};
}

} // namespace exchange

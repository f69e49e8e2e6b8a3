#pragma once

// The birthdays in a contacts file (vCard 2.1, 3.0 and 4.0): each contact's BDAY as the reminder
// "Narodeniny" and the contact's name (FN, else the parts of N). Our own reader: it needs only
// these properties, and reads what phones write, folded lines, quoted-printable values in the
// character set they name, photos it passes over, without keeping more than it reads.

#include "exchange/ContentLines.h"
#include "exchange/ImportedEntries.h"

#include <optional>
#include <string_view>

namespace exchange {

ReadEntries readContacts(const ContentLines& lines);

// The day and month of a BDAY value: --MMDD, --MM-DD, YYYYMMDD or YYYY-MM-DD, each with or
// without a time after "T"; nothing when it is none of these or no such day exists.
struct Birthday {
    int day = 0;
    int month = 0;
};
std::optional<Birthday> birthdayOf(std::string_view value);

} // namespace exchange

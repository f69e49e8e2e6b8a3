#pragma once

// The reminders in an iCalendar file (RFC 5545): every event that recurs each year (on one day
// and month) and every single event, all-day or timed, each taken by its day and month. A timed
// event is taken on the day it falls on in the local time zone; its own time zone comes from
// the file, else from the system's zone database.

#include "exchange/ContentLines.h"
#include "exchange/ImportedEntries.h"

namespace exchange {

ReadEntries readCalendar(const ContentLines& lines);

} // namespace exchange

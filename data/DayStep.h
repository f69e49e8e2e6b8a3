#pragma once

// The day steps of the view date. They work on the three numbers with the month table and a
// leap flag the caller passes in, not on date values: the date boxes can hand them a day the
// month lacks (31.4.), which a step then carries on by one and the calendar refuses later.

#include "Calendar.h"

// The day after; the last day of a month is found by equality only, so a day beyond the
// month's length just grows by one.
CalendarDate NextDay(const CalendarDate& date, int leap);
// The day before.
CalendarDate PreviousDay(const CalendarDate& date, int leap);

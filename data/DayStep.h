#pragma once

// The day steps of the view date. They work on the three numbers with the month table and a
// leap flag the caller passes in, not on date values. The date boxes can hand them any day from
// 1 to 31, also one the month lacks (31.4.); a step from it still reaches a real date.

#include "data/Calendar.h"

// The day after; from the month's last day or a day beyond it, the 1st of the next month.
CalendarDate NextDay(const CalendarDate& date, int leap);
// The day before; from a day beyond the month's length, the month's last day.
CalendarDate PreviousDay(const CalendarDate& date, int leap);

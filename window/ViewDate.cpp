#include "window/Kvetolik.h"

#include "data/Calendar.h"
#include "data/Text.h"
#include "platform/system/Clock.h"
#include "platform/system/MessageBoxes.h"

#include <optional>
#include <string>

// The view date that the panels and the lists show is one value, viewDate; the date boxes only
// write a draft of it into the date fields until a date is applied.

bool TForm1::applyViewDate(const CalendarDate& date, const std::string& panelText) {
    // A day typed beyond the month's length and applied with OK, a step before the year 1.
    const std::optional<DateValue> value = encodeDate(date.year, date.month, date.day);
    if (!value) {
        platform::showMessage(text::fromUtf8("Dátum ") + dateText(date) +
                              text::fromUtf8(" neexistuje."));
        return false;
    }
    moduleState.viewDate = *value;
    Panel4->setCaption(WeekdayName(weekdayNumber(*value)));
    Panel2->setCaption(panelText);
    return true;
}

bool TForm1::ShowViewDate() {
    const CalendarDate date = moduleState.viewFields();
    return applyViewDate(date, dateText(date));
}

void TForm1::takeTodayAsViewDate() {
    auto& s = moduleState;
    const CalendarDate today = platform::Clock::current().today();
    s.setViewFields(today);
    s.leapYear = leapYearOf(today.year);
    // In the system's short form, as at start-up, not as the date text of a step.
    applyViewDate(today, platform::shortDateText(today));
}

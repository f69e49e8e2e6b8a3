#include "Kvetolik.h"

#include "Calendar.h"
#include "DayStep.h"
#include "ErrorReport.h"
#include "Text.h"

#include <optional>

namespace {

// The date value of the fields, or nothing, with the user told, when the calendar has no such
// date (a day typed beyond the month's length and applied with OK, a step before the year 1).
std::optional<DateValue> dateValueOf(const CalendarDate& date) {
    const std::optional<DateValue> value = encodeDate(date.year, date.month, date.day);
    if (!value) {
        platform::showMessage(text::fromUtf8("Dátum ") + dateText(date) +
                              text::fromUtf8(" neexistuje."));
    }
    return value;
}

} // namespace

bool TForm1::ShowViewDate() {
    auto& s = moduleState;
    const CalendarDate date = s.viewFields();
    const std::optional<DateValue> value = dateValueOf(date);
    if (!value) {
        return false;
    }
    s.viewDate = *value;
    Panel4->setCaption(WeekdayName(weekdayNumber(s.viewDate)));
    Panel2->setCaption(dateText(date));
    return true;
}

void TForm1::BB2Click() {
    stepViewDate(true);
}

void TForm1::BB1Click() {
    stepViewDate(false);
}

void TForm1::stepViewDate(bool forward) {
    auto& s = moduleState;
    const int leap = leapYearOf(s.viewYear);
    const CalendarDate to =
        forward ? NextDay(s.viewFields(), leap) : PreviousDay(s.viewFields(), leap);
    // A refused date must leave the view exactly as it was, so it is checked before anything
    // changes.
    if (!dateValueOf(to)) {
        return;
    }
    s.leapYear = leap;
    s.setViewFields(to);
    ShowViewDate();
    // The search results in the others list survive the rebuild.
    refillDayListsKeepingOthers(s.searchState != SearchState::off);
    restartTitleCursor();
    // The month list does not follow the view date: it stays empty until OK lists it again.
    if (s.monthViewMode == Flag::on) {
        ListBox4->clearLines();
    }
}

void TForm1::BB6Click() {
    auto& s = moduleState;
    clearDayLists();
    // Shown in the same form as at start-up, not as the date text of a step.
    takeTodayAsViewDate();
    RebuildDayLists();
    restartTitleCursor();
    if (s.searchState == SearchState::shown || s.monthViewMode == Flag::on) {
        ListBox4->clearLines();
    }
}

void TForm1::BB4Click() {
    auto& s = moduleState;
    // A date typed or chosen in the boxes but never applied with OK is dropped: the fields go
    // back to the date the panels and lists show, so that they and the rebuild below agree.
    s.setViewFields(decodeDate(s.viewDate));
    s.leapYear = leapYearOf(s.viewYear);
    if (s.searchState == SearchState::shown || s.editMode == Flag::on ||
        s.monthViewMode == Flag::on) {
        Panel10->setCaption("0");
        hideGroup(searchFields());
        // The modes end before the rebuild: an edit opened from the search results holds
        // searchState at 2, which would keep the others list empty.
        endSearch();
        s.monthViewMode = Flag::off;
        s.editMode = Flag::off;
        refillDayLists();
    }
    // Review mode keeps its own bindings.
    if (!reviewModeActive()) {
        restoreBottomStripBindings();
    }
    hideGroup(dateEntryControls());
    hideGroup({Panel14, Edit2});
    setExitButtonRoles(true);
    s.dateEntryMode = Flag::off;
}

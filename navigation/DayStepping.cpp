#include "window/Kvetolik.h"

#include "data/Calendar.h"
#include "data/DayStep.h"

void TForm1::BB2Click() {
    stepViewDate(true);
}

void TForm1::BB1Click() {
    stepViewDate(false);
}

void TForm1::stepViewDate(bool forward) {
    auto& s = moduleState;
    // During date entry the step starts from the date the boxes hold; otherwise from the date
    // on the screen.
    const CalendarDate from = s.dateEntryMode == Flag::on ? s.viewFields() : s.shownDate();
    const int leap = leapYearOf(from.year);
    const CalendarDate to = forward ? NextDay(from, leap) : PreviousDay(from, leap);
    // A refused date leaves the view exactly as it was.
    if (!applyViewDate(to, dateText(to))) {
        return;
    }
    s.leapYear = leap;
    s.setViewFields(to);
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
    // back to the date the panels and lists show.
    s.setViewFields(s.shownDate());
    s.leapYear = leapYearOf(s.viewYear);
    // Search, edit and month view end before the rebuild: an edit opened from the search results
    // holds searchState at 2, which would keep the others list empty. Plain date entry has
    // nothing to rebuild.
    const bool rebuild = s.searchState == SearchState::shown || s.editMode == Flag::on ||
                         s.monthViewMode == Flag::on;
    if (rebuild) {
        endSearch();
        leaveMode(Mode::monthView);
    }
    leaveMode(Mode::edit);
    leaveMode(Mode::dateEntry);
    if (rebuild) {
        refillDayLists();
    }
}

#include "Kvetolik.h"

#include "Calendar.h"
#include "Clock.h"
#include "DayStep.h"
#include "ErrorReport.h"
#include "NamedHandler.h"
#include "Text.h"

#include <initializer_list>
#include <optional>

namespace {

// The date value of the fields, or nothing, with the user told, when the calendar has no such
// date (a day typed beyond the month's length, or a step on from one).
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
    StepViewDate(true);
}

void TForm1::BB1Click() {
    StepViewDate(false);
}

void TForm1::StepViewDate(bool forward) {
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
    // The search results in the others list survive the rebuild.
    if (s.searchState == 1) {
        s.searchState = 2;
    }
    s.setViewFields(to);
    ShowViewDate();
    ListBox1->clearLines();
    ListBox2->clearLines();
    ListBox3->clearLines();
    if (s.searchState != 2) {
        ListBox4->clearLines();
    }
    RebuildDayLists();
    s.titleCursor = static_cast<float>(ListBox1->lineCount());
    // The month list does not follow the view date: it stays empty until OK lists it again.
    if (s.monthViewMode == 1) {
        ListBox4->clearLines();
    }
    if (s.searchState == 2) {
        s.searchState = 1;
    }
}

void TForm1::BB6Click() {
    auto& s = moduleState;
    clearDayLists();
    // Shown in the same form as at start-up, not as the date text of a step.
    TakeTodayAsViewDate();
    RebuildDayLists();
    s.titleCursor = static_cast<float>(ListBox1->lineCount());
    if (s.searchState == 1 || s.monthViewMode == 1) {
        ListBox4->clearLines();
    }
}

void TForm1::BB4Click() {
    auto& s = moduleState;
    if (s.searchState == 1 || s.editMode == 1 || s.monthViewMode == 1) {
        ListBox5->uncheckAll();
        s.markedCount = 0;
        Panel10->setCaption("0");
        s.foundCount = 0;
        ListBox4->setFontColor(platform::colors::silver);
        Edit2->hide();
        Panel13->hide();
        Label12->hide();
        // The modes end before the rebuild: an edit opened from the search results holds
        // searchState at 2, which would keep the others list empty.
        s.searchState = 0;
        s.monthViewMode = 0;
        s.editMode = 0;
        refillDayLists();
    }
    // Review mode has moved BB14 and keeps its own bindings.
    if (BB14->left() == 424) {
        for (platform::Control* control :
             std::initializer_list<platform::Control*>{BB, BitBtn1, BitBtn2, BitBtn3}) {
            control->onMouseMove = NAMED_HANDLER(BB10MouseMove);
        }
        Panel16->onMouseMove = NAMED_HANDLER(Panel15MouseMove);
    }
    for (QWidget* control :
         std::initializer_list<QWidget*>{M, Panel14, Edit2, ComboBox1, ComboBox2, ComboBox3, BB4,
                                         BB5, Panel5, Panel6, Panel7}) {
        control->hide();
    }
    BB->setCancelRole(true);
    BB->setDefaultRole(true);
    s.dateEntryMode = 0;
}

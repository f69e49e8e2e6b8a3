#include "Kvetolik.h"

#include "Calendar.h"
#include "DateBoxes.h"
#include "NamedHandler.h"

#include <string>

namespace {

// What a box reads as when its text is out of range.
constexpr int fallbackDay = 11;
constexpr int fallbackMonth = 11;
constexpr int fallbackYear = 1980;

} // namespace

void TForm1::BB3Click() {
    auto& s = moduleState;
    s.dateEntryMode = 1;
    s.editMode = 0;
    // Going to a date ends a search, also while an edit opened from its results holds it at 2.
    if (s.searchState != 0) {
        ListBox5->uncheckAll();
        s.foundCount = 0;
        s.markedCount = 0;
        s.searchState = 0;
        ListBox4->setFontColor(platform::colors::silver);
        refillDayLists();
    }
    Panel14->hide();
    setExitButtonRoles(false);
    bindMouseMove({Panel2, Panel3, Panel4, ListBox4}, NAMED_HANDLER(ListBox5MouseMove));
    bindMouseMove(rightColumnButtons(), NAMED_HANDLER(ListBox5MouseMove));
    Panel16->onMouseMove = NAMED_HANDLER(ListBox6MouseMove);
    Panel1->hide();
    hideGroup(searchFields());
    showGroup(dateEntryControls());
    // The boxes keep their texts; the view date fields take them, while the panels and lists
    // keep showing the date until OK.
    s.viewDay = static_cast<std::int8_t>(boxValue(ComboBox1->caption(), 1, 31, fallbackDay));
    s.viewMonth = static_cast<std::int8_t>(boxValue(ComboBox2->caption(), 1, 12, fallbackMonth));
    s.viewYear = boxValue(ComboBox3->caption(), 1, 2999, fallbackYear);
    ComboBox1->setFocus();
}

void TForm1::ComboBox1Change() {
    moduleState.viewDay =
        static_cast<std::int8_t>(boxValue(ComboBox1->caption(), 1, 31, fallbackDay));
}

void TForm1::ComboBox2Change() {
    auto& s = moduleState;
    const std::string dayText = ComboBox1->caption();
    s.viewMonth = static_cast<std::int8_t>(boxValue(ComboBox2->caption(), 1, 12, fallbackMonth));
    s.viewYear = boxValue(ComboBox3->caption(), 1, 7776, fallbackYear);
    ComboBox1->clearLines();
    s.leapYear = leapYearOf(s.viewYear);
    const int days = monthLength(monthKindOf(s.viewMonth), s.leapYear);
    for (int day = 1; day <= days; ++day) {
        ComboBox1->addLine(std::to_string(day));
    }
    ComboBox1->setCaption(dayTextForMonth(dayText, s.viewMonth, s.leapYear));
    s.viewDay = static_cast<std::int8_t>(boxValue(ComboBox1->caption(), 1, 31, fallbackDay));
}

void TForm1::BB5Click() {
    const auto& s = moduleState;
    if (s.monthViewMode == 1) {
        ListMonth();
    } else if (s.searchState == 1) {
        BB5SearchBranch();
    } else if (s.editMode == 1) {
        BB5EditBranch();
    } else {
        ApplyChosenDate();
    }
}

void TForm1::ApplyChosenDate() {
    auto& s = moduleState;
    // A date the calendar refuses leaves the shown date and the lists as they are.
    if (!ShowViewDate()) {
        return;
    }
    s.leapYear = leapYearOf(s.viewYear);
    refillDayLists();
}

// The search is not wired yet: OK in search mode does nothing so far.
void TForm1::BB5SearchBranch() {}

// Saving an edit is not wired yet: OK in edit mode does nothing so far.
void TForm1::BB5EditBranch() {}

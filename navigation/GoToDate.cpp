#include "window/Kvetolik.h"

#include "data/Calendar.h"
#include "data/DateBoxes.h"

#include <string>

void TForm1::BB3Click() {
    auto& s = moduleState;
    // Going to a date ends a search, also while an edit opened from its results holds it at 2.
    if (s.searchState != SearchState::off) {
        endSearch();
        refillDayLists();
    }
    enterMode(Mode::dateEntry);
    // The boxes keep their texts; the view date fields take them, while the panels and lists
    // keep showing the date until OK.
    s.setViewFields({boxValue(ComboBox3->caption(), yearBoxOnOpening),
                     boxValue(ComboBox2->caption(), monthBox),
                     boxValue(ComboBox1->caption(), dayBox)});
    ComboBox1->setFocus();
}

void TForm1::ComboBox1Change() {
    moduleState.viewDay = static_cast<std::int8_t>(boxValue(ComboBox1->caption(), dayBox));
}

void TForm1::ComboBox2Change() {
    auto& s = moduleState;
    const std::string dayText = ComboBox1->caption();
    s.viewMonth = static_cast<std::int8_t>(boxValue(ComboBox2->caption(), monthBox));
    s.viewYear = boxValue(ComboBox3->caption(), yearBoxOnChange);
    ComboBox1->clearLines();
    s.leapYear = leapYearOf(s.viewYear);
    ComboBox1->addLines(boxLines(1, monthLength(monthKindOf(s.viewMonth), s.leapYear)));
    ComboBox1->setCaption(dayTextForMonth(dayText, s.viewMonth, s.leapYear));
    s.viewDay = static_cast<std::int8_t>(boxValue(ComboBox1->caption(), dayBox));
}

void TForm1::BB5Click() {
    const auto& s = moduleState;
    if (s.monthViewMode == Flag::on) {
        ListMonth();
    } else if (s.searchState == SearchState::shown) {
        RunSearch();
    } else if (s.editMode == Flag::on) {
        saveEdit();
    } else {
        applyChosenDate();
    }
}

void TForm1::applyChosenDate() {
    auto& s = moduleState;
    // A date the calendar refuses leaves the shown date and the lists as they are.
    if (!ShowViewDate()) {
        return;
    }
    s.leapYear = leapYearOf(s.viewYear);
    refillDayLists();
}

#include "Kvetolik.h"

#include "DayLists.h"

void TForm1::RebuildDayLists() {
    auto& s = moduleState;
    // Any rebuild puts the hidden click sequence back to its start.
    s.secretClickState = SecretClick::idle;
    const DayListView view{s.viewDay, s.viewMonth, s.leapYear, s.viewDate, s.searchState};
    const DayListSinks sinks{
        [this](const std::string& line) { ListBox1->addLine(line); },
        [this](const std::string& line) { ListBox2->addLine(line); },
        [this](const std::string& line) { ListBox3->addLine(line); },
        [this](const std::string& line) { ListBox4->addLine(line); },
    };
    const DayListOutcome outcome = buildDayLists(view, sinks, s.records);
    s.monthKind = outcome.monthKind;
    s.monthCarry = outcome.monthCarry;
    s.yearCarry = outcome.yearCarry;
    if (outcome.lineComposed) {
        s.remindersShown = Flag::on;
    }
}

void TForm1::clearDayLists(bool keepOthers) {
    for (platform::ListBox* list : dayLists()) {
        if (list != ListBox4 || !keepOthers) {
            list->clearLines();
        }
    }
}

void TForm1::restartTitleCursor() {
    moduleState.titleCursor = static_cast<float>(ListBox1->lineCount());
}

void TForm1::refillDayLists() {
    clearDayLists();
    RebuildDayLists();
    restartTitleCursor();
}

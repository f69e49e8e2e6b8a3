#include "window/Kvetolik.h"

#include "data/NewReminder.h"
#include "data/Text.h"

#include <optional>
#include <string>

void TForm1::EnterNewReminderMode() {
    auto& s = moduleState;
    // The mode ends a search, also one that an edit opened from its results holds at 2: with
    // the edit gone nothing would ever give the others list back to the rebuilds.
    if (s.searchState != SearchState::off) {
        endSearch();
        clearDayLists();
        RebuildDayLists();
    }
    enterMode(Mode::newReminder);
    // The counter and Ulož follow the text the box keeps (BB7 does not empty it), rather than
    // showing 55 free characters beside a message.
    Edit1Change();
    ComboBox1->setFocus();
}

void TForm1::BB7Click() {
    EnterNewReminderMode();
}

void TForm1::Vlo1Click() {
    insertNewReminder(0);
}

void TForm1::Vlo2Click() {
    insertNewReminder(1);
}

void TForm1::Vlo3Click() {
    insertNewReminder(2);
}

void TForm1::insertNewReminder(int daysAfter) {
    // The days after the date on the screen, whatever the boxes were last given.
    const CalendarDate shown = moduleState.shownDate();
    const DayMonth preset = PresetDayMonth(daysAfter, shown.day, shown.month);
    ComboBox1->setCaption(std::to_string(preset.day));
    ComboBox2->setCaption(std::to_string(preset.month));
    Edit1->setCaption("");
    EnterNewReminderMode();
    Edit1->setFocus();
}

void TForm1::Edit1Change() {
    const std::string message = Edit1->caption();
    BB8->setEnabled(!message.empty());
    Panel11->setCaption(std::to_string(reminderTextLimit - static_cast<int>(message.size())));
}

void TForm1::BB8Click() {
    const std::optional<DayMonth> date = ValidDayMonth(ComboBox1->caption(), ComboBox2->caption());
    if (!date) {
        ComboBox1->setCaption("?");
        ComboBox2->setCaption("?");
        Edit1->setCaption("Somarina!!!");
        return;
    }
    const std::string line = composeReminderLine(*date, Edit1->caption());
    // What someone else wrote meanwhile comes first; the new reminder is added to it.
    reminderFileChanged();
    // The entry of a save that failed waits in the master list: saving again, corrected or not,
    // saves that one entry with what the boxes hold now.
    if (const int waiting = ListBox5->indexOfTag(reminderFile_.waiting().newEntry); waiting >= 0) {
        ListBox5->deleteLine(waiting);
        ListBox5->addLine(line, reminderFile_.waiting().newEntry);
    } else {
        reminderFile_.waiting().newEntry = ListBox5->tag(addToMasterList(line));
    }
    // A save that fails ends the handler with the file layer's message: the entry waits for the
    // next save that succeeds, and the message stays in its box.
    saveMasterList();

    Edit1->setCaption("");
    Edit1->setFocus();
    clearDayLists();
    takeTodayAsViewDate();
    RebuildDayLists();
    restartTitleCursor();
}

void TForm1::BB9Click() {
    // Nothing is saved; the boxes keep their texts for the next BB7.
    leaveMode(Mode::newReminder);
}

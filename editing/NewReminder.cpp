#include "Kvetolik.h"

#include "NamedHandler.h"
#include "NewReminder.h"
#include "Text.h"

#include <optional>
#include <string>

void TForm1::EnterNewReminderMode() {
    auto& s = moduleState;
    s.monthViewMode = Flag::off;
    s.dateEntryMode = Flag::off;
    s.editMode = Flag::off;
    // The mode ends a search, also one that an edit opened from its results holds at 2: with
    // the edit gone nothing would ever give the others list back to the rebuilds.
    if (s.searchState != SearchState::off) {
        endSearch();
        clearDayLists();
        RebuildDayLists();
    }
    hideGroup({M, Panel14});
    setExitButtonRoles(false);
    bindMouseMove({ListBox4, Panel2, Panel3, Panel4}, NAMED_HANDLER(ListBox1MouseMove));
    hideGroup({Panel7, Panel13, Edit2, Label12, ComboBox3, BB});
    Panel16->onMouseMove = NAMED_HANDLER(ListBox6MouseMove);
    bindMouseMove({BitBtn1, BitBtn2, BitBtn3}, NAMED_HANDLER(ListBox5MouseMove));
    hideGroup({BB1, BB2, BB3, BB6, BB7, BB4, BB5, BB11, BB14});
    showGroup({BB8, BB9, Panel5, Panel6, Panel8, Panel11});
    // The counter and Ulož follow the text the box keeps (BB7 does not empty it), rather than
    // showing 55 free characters beside a message.
    Edit1Change();
    showGroup({ComboBox1, ComboBox2, Edit1});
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
    const auto& s = moduleState;
    Panel1->hide();
    const DayMonth preset = PresetDayMonth(daysAfter, s.viewDay, s.viewMonth);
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
    if (const int waiting = ListBox5->indexOfTag(unsavedTag_); waiting >= 0) {
        ListBox5->deleteLine(waiting);
        ListBox5->addLine(line, unsavedTag_);
    } else {
        unsavedTag_ = ListBox5->tag(addToMasterList(line));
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
    hideGroup({ComboBox1, ComboBox2, Panel7, ComboBox3, BB8, BB9, Panel5, Panel6, Panel8, Panel11,
               Edit1});
    Panel1->show();
    BB->show();
    setExitButtonRoles(true);
    // The form's own bindings, BB's included: a date entry that the mode ended had pointed BB
    // elsewhere too.
    restoreBottomStripBindings();
}

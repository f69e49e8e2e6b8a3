#include "platform/base/KeyCodes.h"
#include "window/Kvetolik.h"

// The keys of the day lists. Insert in the first three lists opens a new reminder for that
// list's day; Delete in all four deletes the reminder of the selected line; Page Up and Page
// Down step the view date a day back and forward where the day-step buttons could; every other
// key is left to the list.

void TForm1::stepDayFromList(platform::ListBox& list, int& key) {
    if (key != platform::keys::pageUp && key != platform::keys::pageDown) {
        return;
    }
    if (!pressCommand(key == platform::keys::pageUp ? *BB1 : *BB2)) {
        return; // the list pages as any list does
    }
    key = 0;
    // The refilled list keeps the keys: its first line is the one in focus.
    if (list.hasFocus() && list.lineCount() > 0) {
        list.setSelectedIndex(0);
    }
}

void TForm1::ListBox1KeyDown(int& key) {
    stepDayFromList(*ListBox1, key);
    switch (key) {
    case platform::keys::insert:
        insertNewReminder(0);
        break;
    case platform::keys::del:
        deleteSelectedLineOf(*ListBox1);
        break;
    default:
        break;
    }
    // Every key in the Today list, handled or not, starts the title over from its last line.
    restartTitleCursor();
}

void TForm1::ListBox2KeyDown(int& key) {
    stepDayFromList(*ListBox2, key);
    switch (key) {
    case platform::keys::insert:
        insertNewReminder(1);
        break;
    case platform::keys::del:
        deleteSelectedLineOf(*ListBox2);
        break;
    default:
        break;
    }
}

void TForm1::ListBox3KeyDown(int& key) {
    stepDayFromList(*ListBox3, key);
    switch (key) {
    case platform::keys::insert:
        insertNewReminder(2);
        break;
    case platform::keys::del:
        deleteSelectedLineOf(*ListBox3);
        break;
    default:
        break;
    }
}

void TForm1::ListBox4KeyDown(int& key) {
    stepDayFromList(*ListBox4, key);
    if (key == platform::keys::del) {
        deleteSelectedLineOf(*ListBox4);
    }
}

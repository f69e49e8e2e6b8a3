#include "Kvetolik.h"

// The keys of the day lists. Insert in the first three lists opens a new reminder for that
// list's day; Delete in all four deletes the reminder of the selected line; every other key is
// left to the list.

void TForm1::ListBox1KeyDown(int& key) {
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
    if (key == platform::keys::del) {
        deleteSelectedLineOf(*ListBox4);
    }
}

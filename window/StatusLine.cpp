#include "window/Kvetolik.h"

#include "data/Text.h"

// The status line names the keys and mouse actions that the control under the mouse takes;
// moving over the banner brings up the command buttons, moving over the right-hand buttons or
// the status line puts the banner back.

void TForm1::ShowKeyHelpButtons() {
    Panel16->setCaption(text::fromUtf8("Ľavé tlačidlo myši,   Tab,   Enter,   Esc,   Space"));
}

void TForm1::ShowKeyHelpMasterList() {
    Panel16->setCaption(text::fromUtf8("Ľavé tlačidlo myši,   Dvojité kliknutie (na položku)"));
}

namespace {

const char* const firstReminderHint =
    "Zatiaľ žiadny odkaz. Prvý napíšeš tlačidlom „Napíš nový odkaz“ alebo klávesmi Ctrl+N.";

} // namespace

bool TForm1::welcomingFirstReminder() const {
    // A file still being sorted at the start, or not yet in the master list, which is built
    // after the first paint, holds reminders that the master list lacks yet.
    return moduleState.remindersShown == Flag::off && laterBuilt_ && !startSort_ &&
           !startFailure_ && ListBox5->lineCount() == 0;
}

void TForm1::welcomeFirstReminder() {
    // The exit panel of a file that has lost its last reminder gives way; the exit stays armed
    // for the next one.
    if (!P10->isHidden()) {
        leaveMode(Mode::exitPanel);
        moduleState.remindersShown = Flag::off;
    }
    if (welcomed_) {
        return;
    }
    welcomed_ = true;
    // Only where the banner stands: another mode keeps its own strip.
    if (!Panel1->isHidden()) {
        showCommandButtons();
    }
    Panel16->setCaption(text::fromUtf8(firstReminderHint));
}

void TForm1::endWelcome() {
    if (!welcomed_) {
        return;
    }
    welcomed_ = false;
    // A hint to write the first reminder is wrong once there is one.
    if (Panel16->caption() == text::fromUtf8(firstReminderHint)) {
        clearStatusLine();
    }
}

// Where the status line has no keys to name, the first start's hint stays in view.
void TForm1::clearStatusLine() {
    Panel16->setCaption(welcomingFirstReminder() ? text::fromUtf8(firstReminderHint) : "");
}

void TForm1::ShowKeyHelpDayLists() {
    Panel16->setCaption(text::fromUtf8("Ľavé tlačidlo myši,   Dvojité kliknutie (na položku),   "
                                       "Pravé tlačidlo myši,   Delete,   Insert,   Esc"));
}

void TForm1::BB13MouseMove() {
    showCommandButtons();
    ShowKeyHelpButtons();
}

void TForm1::BB10MouseMove() {
    showBanner();
    ShowKeyHelpButtons();
}

void TForm1::Panel15MouseMove() {
    showBanner();
    clearStatusLine();
}

void TForm1::BB11MouseMove() {
    ShowKeyHelpButtons();
}

void TForm1::ListBox1MouseMove() {
    ShowKeyHelpDayLists();
}
void TForm1::ListBox2MouseMove() {
    ShowKeyHelpDayLists();
}
void TForm1::ListBox3MouseMove() {
    ShowKeyHelpDayLists();
}
void TForm1::ListBox4MouseMove() {
    ShowKeyHelpDayLists();
}

void TForm1::ListBox5MouseMove() {
    ShowKeyHelpMasterList();
}

void TForm1::ListBox6MouseMove() {
    Panel16->setCaption("");
}

void TForm1::FormMouseMove() {
    clearStatusLine();
}

void TForm1::Panel12MouseMove() {
    Label10->setFontColor(platform::colors::silver);
    Label10->setBackgroundColor(platform::colors::teal);
    Panel16->setCaption("");
}

void TForm1::Label10MouseMove() {
    Label10->setFontColor(platform::colors::lime);
    Label10->setBackgroundColor(platform::colors::black);
    ShowKeyHelpButtons();
}

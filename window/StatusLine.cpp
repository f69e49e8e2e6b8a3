#include "Kvetolik.h"

#include "Text.h"

// The status line names the keys and mouse actions that the control under the mouse takes;
// moving over the banner brings up the command buttons, moving over the right-hand buttons or
// the status line puts the banner back.

void TForm1::ShowKeyHelpButtons() {
    Panel16->setCaption(text::fromUtf8("Ľavé tlačidlo myši,   Tab,   Enter,   Esc,   Space"));
}

void TForm1::ShowKeyHelpMasterList() {
    Panel16->setCaption(text::fromUtf8("Ľavé tlačidlo myši,   Dvojité kliknutie (na položku)"));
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
    Panel16->setCaption("");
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
    Panel16->setCaption("");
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

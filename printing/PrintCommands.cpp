#include "window/Kvetolik.h"

#include "platform/controls/PopupMenu.h"
#include "platform/printer/PrintDialogs.h"
#include "platform/system/SpeakerAndCursor.h"

// The print menu and the printer set-up, and the seven print commands: each names its sections
// for PrintSections.

void TForm1::BitBtn2Click() {
    activateWindow();
    // Clicked, the menu opens at the pointer; pressed with a key, or without a cursor to read,
    // under the button.
    if (BitBtn2->clickedWithMouse()) {
        if (const auto cursor = platform::cursorPosition()) {
            PopupMenu1->popupAt(cursor->x, cursor->y);
            return;
        }
    }
    PopupMenu1->popupBeside(*BitBtn2);
}

void TForm1::BitBtn3Click() {
    PrinterSetupDialog1->execute();
}

void TForm1::DClick() {
    PrintSections({{"Dnes", ListBox1}});
}

void TForm1::ZClick() {
    PrintSections({{"Zajtra", ListBox2}});
}

void TForm1::PClick() {
    PrintSections({{"Pozajtra", ListBox3}});
}

void TForm1::Ostatn1Click() {
    PrintSections({{"Ostatné", ListBox4}});
}

void TForm1::DZPO1Click() {
    PrintSections({{"Dnes", ListBox1}, {"Zajtra", ListBox2}, {"Pozajtra", ListBox3}});
}

void TForm1::DZPO3Click() {
    PrintSections(
        {{"Dnes", ListBox1}, {"Zajtra", ListBox2}, {"Pozajtra", ListBox3}, {"Ostatné", ListBox4}});
}

void TForm1::Vetko1Click() {
    PrintSections({{"Všetko", ListBox5}});
}

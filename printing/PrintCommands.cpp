#include "Kvetolik.h"

#include "PopupMenu.h"
#include "PrintDialogs.h"
#include "System.h"

// The print menu and the printer set-up, and the seven print commands: each names its sections
// for PrintSections.

void TForm1::BitBtn2Click() {
    activateWindow();
    if (const auto cursor = platform::cursorPosition()) {
        PopupMenu1->popupAt(cursor->x, cursor->y);
        return;
    }
    // Without a cursor to read, the menu opens under the button.
    const QPoint below = BitBtn2->mapToGlobal(QPoint(0, BitBtn2->height()));
    PopupMenu1->popupAt(below.x(), below.y());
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

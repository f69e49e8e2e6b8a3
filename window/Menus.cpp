/*
 * Builds the window's six popup menus and ties every item to one of the window's own click
 * handlers. createMenus makes each menu under its object name, fills it and only then hands it
 * over: the first to a button, the second to the notification icon, the other four to the list
 * boxes. BitBtn2 and ListBox1 to ListBox4 must already exist, because they are called through
 * their pointers here. A second call would make six new menus and overwrite the PopupMenu
 * pointers.
 */
#include "window/Kvetolik.h"

#include "data/Text.h"
#include "platform/controls/PopupMenu.h"
#include "platform/desktop/NotifyIcon.h"

namespace {

// Takes the handler by value and moves it on, so a temporary lambda passes through without a copy
// made here. The lambdas below hold the window's raw pointer, so no item may fire after the window
// is gone.
void addItem(platform::PopupMenu* menu, std::string_view name, const char* captionUtf8,
             const char* hintUtf8, platform::ClickHandler handler) {
    menu->addItem(name, text::fromUtf8(captionUtf8), text::fromUtf8(hintUtf8), std::move(handler));
}

// A menu of the window, found by its designer name like the controls of the form.
platform::PopupMenu* newMenu(QWidget* owner, const char* name) {
    auto* menu = new platform::PopupMenu(owner);
    menu->setObjectName(name);
    return menu;
}

} // namespace

void TForm1::createMenus() {
    PopupMenu1 = newMenu(this, "PopupMenu1");
    addItem(PopupMenu1, "D", "&Dnes D", "Úlohy na dnešný deň", [this] { DClick(); });
    addItem(PopupMenu1, "Z", "&Zajtra Z", "Úlohy na Zajtrajší deň", [this] { ZClick(); });
    addItem(PopupMenu1, "P", "&Pozajtra P", "Úlohy na pozajtra", [this] { PClick(); });
    addItem(PopupMenu1, "Ostatn1", "&Ostatné O", "Úlohy na iné dni zobrazené v 4. políčku",
            [this] { Ostatn1Click(); });
    addItem(PopupMenu1, "DZPO1", "DZP", "Dnes, zajtra, pozajtra", [this] { DZPO1Click(); });
    addItem(PopupMenu1, "DZPO3", "DZPO", "Dnes, zajtra, pozajtra, ostatné",
            [this] { DZPO3Click(); });
    addItem(PopupMenu1, "Vetko1", "&Všetko", "Plán na celý rok", [this] { Vetko1Click(); });
    BitBtn2->setPopupMenu(PopupMenu1);

    PopupMenu2 = newMenu(this, "PopupMenu2");
    addItem(PopupMenu2, "Obnovit1", "&Obnoviť", "", [this] { Obnovit1Click(); });
    addItem(PopupMenu2, "Koniec1", "&Koniec", "", [this] { Koniec1Click(); });
    platform::setNotifyIconMenu(PopupMenu2);

    PopupMenu3 = newMenu(this, "PopupMenu3");
    addItem(PopupMenu3, "Vlo1", "Vlož (D)", "", [this] { Vlo1Click(); });
    addItem(PopupMenu3, "Vyma1", "Vymaž označené (D)", "", [this] { Vyma1Click(); });
    // Shares DClick with the first item of PopupMenu1, so a change to that handler shows in both
    // menus. The Z, P and O window items pair up the same way.
    addItem(PopupMenu3, "VytlaitotooknoD1", "Vytlačiť toto okno (D)", "", [this] { DClick(); });
    ListBox1->setPopupMenu(PopupMenu3);

    PopupMenu4 = newMenu(this, "PopupMenu4");
    addItem(PopupMenu4, "Vlo2", "Vlož (Z)", "", [this] { Vlo2Click(); });
    addItem(PopupMenu4, "MenuItem1", "Vymaž označené (Z)", "", [this] { MenuItem1Click(); });
    addItem(PopupMenu4, "VytlaitotooknoZ1", "Vytlačiť toto okno (Z)", "", [this] { ZClick(); });
    ListBox2->setPopupMenu(PopupMenu4);

    PopupMenu5 = newMenu(this, "PopupMenu5");
    addItem(PopupMenu5, "Vlo3", "Vlož (P)", "", [this] { Vlo3Click(); });
    addItem(PopupMenu5, "MenuItem2", "Vymaž označené (P)", "", [this] { MenuItem2Click(); });
    addItem(PopupMenu5, "VytlaitotooknoP1", "Vytlačiť toto okno (P)", "", [this] { PClick(); });
    ListBox3->setPopupMenu(PopupMenu5);

    PopupMenu6 = newMenu(this, "PopupMenu6");
    addItem(PopupMenu6, "MenuItem3", "Vymaž označené", "", [this] { MenuItem3Click(); });
    addItem(PopupMenu6, "VytlaitotooknoO1", "Vytlačiť toto okno (O)", "",
            [this] { Ostatn1Click(); });
    ListBox4->setPopupMenu(PopupMenu6);
}

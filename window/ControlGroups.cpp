/*
 * Builds the form's control groups and applies changes to them. Each group function returns a
 * fresh vector of pointers to controls the form already has, so setupUi must have run first. The
 * free functions at the end walk such a vector, and the members between use them to switch the
 * bottom strip, or reset exit-button and search state.
 */
#include "Kvetolik.h"

#include "NamedHandler.h"

// Every group of controls that handlers show, hide or re-bind together is defined here once.

ControlGroup TForm1::commandButtons() const {
    return {BB1, BB2, BB3, BB14, BB6, BB7, BB11};
}

ControlGroup TForm1::dateBoxes() const {
    return {Panel5, Panel6, Panel7, ComboBox1, ComboBox2, ComboBox3};
}

ControlGroup TForm1::newReminderControls() const {
    return {Panel8, Edit1, Panel11, BB8, BB9};
}

ControlGroup TForm1::reviewControls() const {
    return {B0, B1, B2, B3, B4, Panel9, Panel10, BB12};
}

ControlGroup TForm1::findControls() const {
    ControlGroup group = searchFields();
    // BB4 and BB5 are also in dateEntryControls, so hiding either group takes them from the other.
    group.insert(group.end(), {BB4, BB5});
    return group;
}

ControlGroup TForm1::searchFields() const {
    return {Edit2, Label12, Panel13};
}

ControlGroup TForm1::dateEntryControls() const {
    ControlGroup group = dateBoxes();
    group.insert(group.end(), {M, BB4, BB5});
    return group;
}

ControlGroup TForm1::exitPanel() const {
    return {P10, BBB1, BBB2, ST};
}

ControlGroup TForm1::rightColumnButtons() const {
    return {BB, BitBtn1, BitBtn2, BitBtn3};
}

std::array<platform::ListBox*, 4> TForm1::dayLists() const {
    return {ListBox1, ListBox2, ListBox3, ListBox4};
}

void TForm1::showBanner() {
    Panel1->show();
    hideGroup(commandButtons());
}

void TForm1::setExitButtonRoles(bool defaultAndCancel) {
    BB->setDefaultRole(defaultAndCancel);
    BB->setCancelRole(defaultAndCancel);
}

void TForm1::restoreBottomStripBindings() {
    // Assignment replaces the handler a mode put there, so this serves both bindEvents and later
    // restores.
    bindMouseMove(rightColumnButtons(), NAMED_HANDLER(BB10MouseMove));
    Panel16->onMouseMove = NAMED_HANDLER(Panel15MouseMove);
}

void TForm1::endSearch() {
    auto& s = moduleState;
    ListBox5->uncheckAll();
    s.foundCount = 0;
    // Goes to zero with the marks, because markedCount must equal the number of checked lines in
    // ListBox5.
    s.markedCount = 0;
    s.searchState = SearchState::off;
    ListBox4->setFontColor(platform::colors::silver);
}

bool TForm1::reviewModeActive() const {
    // Any left edge except 424 counts as review, so BB14 must not be moved for another reason.
    return BB14->left() != bb14FormLeft;
}

void showGroup(const ControlGroup& group) {
    for (platform::Control* control : group) {
        control->widget().show();
    }
}

void hideGroup(const ControlGroup& group) {
    for (platform::Control* control : group) {
        control->widget().hide();
    }
}

void bindMouseMove(const ControlGroup& group, const platform::NamedHandler& handler) {
    for (platform::Control* control : group) {
        control->onMouseMove = handler;
    }
}

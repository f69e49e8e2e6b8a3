/*
 * Names the window's control groups as lists of pointers and shows, hides or re-binds a whole list
 * in one loop. Each list is built anew from the current members. Controls built after the first
 * paint are null until then and the loops do not test for null, so groups holding them must wait.
 */
#include "window/Kvetolik.h"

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
    // BB4 and BB5 are in dateEntryControls too, so hiding either group also takes them from the
    // other.
    return concat(searchFields(), {BB4, BB5});
}

ControlGroup TForm1::searchFields() const {
    return {Edit2, Label12, Panel13};
}

ControlGroup TForm1::dateEntryControls() const {
    return concat(dateBoxes(), {M, BB4, BB5});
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

// The button's position is itself the mode flag: moving BB14 for layout alone would change this
// answer.
bool TForm1::reviewModeActive() const {
    // Until the later controls are built, BB14 stands at its place in the form.
    return BB14 != nullptr && BB14->left() != bb14FormLeft;
}

ControlGroup concat(ControlGroup first, const ControlGroup& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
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
        // Replaces the earlier handler together with its name, which pressCommand compares on
        // Panel1.
        control->onMouseMove = handler;
    }
}

#include "Kvetolik.h"

std::vector<QWidget*> TForm1::commandButtons() const {
    return {BB1, BB2, BB3, BB14, BB6, BB7, BB11};
}

std::vector<QWidget*> TForm1::dateBoxes() const {
    return {Panel5, Panel6, Panel7, ComboBox1, ComboBox2, ComboBox3};
}

std::vector<QWidget*> TForm1::newReminderControls() const {
    return {Panel8, Edit1, Panel11, BB8, BB9};
}

std::vector<QWidget*> TForm1::reviewControls() const {
    return {B0, B1, B2, B3, B4, Panel9, Panel10, BB12};
}

std::vector<QWidget*> TForm1::findControls() const {
    return {Edit2, Label12, Panel13, BB4, BB5};
}

void showGroup(const std::vector<QWidget*>& group) {
    for (QWidget* control : group) {
        control->show();
    }
}

void hideGroup(const std::vector<QWidget*>& group) {
    for (QWidget* control : group) {
        control->hide();
    }
}

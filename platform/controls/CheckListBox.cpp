/*
 * Keeps no marks of its own: calls for a single line check the index against the current line
 * count before they reach the list's model, and calls for the whole list go to the model without
 * one.
 */
#include "platform/controls/CheckListBox.h"

#include "platform/controls/ListIndex.h"
#include "platform/system/MessageBoxes.h"

namespace platform {

CheckListBox::CheckListBox(QWidget* parent) : ListBox(parent, true) {}

bool CheckListBox::checked(int index) const {
    checkLineIndex(index, lineCount());
    return model().checked(index);
}

void CheckListBox::setChecked(int index, bool checked) {
    checkLineIndex(index, lineCount());
    model().setChecked(index, checked);
}

void CheckListBox::uncheckAll() {
    setAllChecked(false);
}

void CheckListBox::setAllChecked(bool checked) {
    model().setAllChecked(checked);
}

void CheckListBox::invertChecks() {
    model().invertChecks();
}

int CheckListBox::checkedCount() const {
    return model().checkedCount();
}

// The index is dropped here, so a handler that needs the marks has to read them back through
// checked() or checkedCount().
void CheckListBox::userToggledCheck(int) {
    runReported(onClickCheck);
}

} // namespace platform

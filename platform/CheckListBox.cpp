/*
 * A list box whose lines each carry a check mark, kept in the list items themselves, so marks and
 * lines cannot drift apart. Lines start unchecked when they are made; code then reads or sets them
 * singly or all together, and a user's toggle runs the onClickCheck handler.
 */
#include "CheckListBox.h"

#include "ErrorReport.h"
#include "ListIndex.h"

namespace platform {

CheckListBox::CheckListBox(QWidget* parent) : ListBox(parent) {}

bool CheckListBox::checked(int index) const {
    // Must come before item(), which gives null for an index outside the list.
    checkLineIndex(index, count());
    return item(index)->checkState() == Qt::Checked;
}

void CheckListBox::setChecked(int index, bool checked) {
    checkLineIndex(index, count());
    item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckListBox::uncheckAll() {
    setAllChecked(false);
}

void CheckListBox::setAllChecked(bool checked) {
    for (int index = 0; index < count(); ++index) {
        item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}

// With three lines and one checked, two are checked afterwards.
void CheckListBox::invertChecks() {
    for (int index = 0; index < count(); ++index) {
        QListWidgetItem* line = item(index);
        line->setCheckState(line->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
}

int CheckListBox::checkedCount() const {
    int marked = 0;
    for (int index = 0; index < count(); ++index) {
        marked += item(index)->checkState() == Qt::Checked ? 1 : 0;
    }
    return marked;
}

QListWidgetItem* CheckListBox::makeItem(std::string_view line, LineTag tag) const {
    QListWidgetItem* item = ListBox::makeItem(line, tag);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Qt draws no check box until an item has a check state, even with the flag set.
    item->setCheckState(Qt::Unchecked);
    return item;
}

void CheckListBox::userToggledCheck(int) {
    runReported(onClickCheck);
}

} // namespace platform

#include "CheckListBox.h"

#include "ErrorReport.h"
#include "ListIndex.h"

namespace platform {

CheckListBox::CheckListBox(QWidget* parent) : ListBox(parent) {}

bool CheckListBox::checked(int index) const {
    checkLineIndex(index, count());
    return item(index)->checkState() == Qt::Checked;
}

void CheckListBox::setChecked(int index, bool checked) {
    checkLineIndex(index, count());
    item(index)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void CheckListBox::uncheckAll() {
    for (int index = 0; index < count(); ++index) {
        item(index)->setCheckState(Qt::Unchecked);
    }
}

QListWidgetItem* CheckListBox::makeItem(std::string_view line) const {
    QListWidgetItem* item = ListBox::makeItem(line);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    return item;
}

void CheckListBox::userToggledCheck(int) {
    runReported(onClickCheck);
}

} // namespace platform

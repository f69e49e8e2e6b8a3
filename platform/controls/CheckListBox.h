#pragma once

#include "platform/controls/ListBox.h"

namespace platform {

// A list whose every line has a check box. Lines come back unchecked when the list is loaded.
// onClickCheck fires when the user toggles a mark (mouse or space bar), never for setChecked.
class CheckListBox : public ListBox {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget* parent = nullptr);

    bool checked(int index) const;
    void setChecked(int index, bool checked);
    void uncheckAll();
    // Marks every line, or clears every mark.
    void setAllChecked(bool checked);
    // Flips the mark of every line.
    void invertChecks();
    int checkedCount() const;

    ClickHandler onClickCheck;

protected:
    void userToggledCheck(int index) override;
};

} // namespace platform

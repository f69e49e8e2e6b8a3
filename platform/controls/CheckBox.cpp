#include "platform/controls/CheckBox.h"

#include "platform/base/QtText.h"
#include "platform/system/MessageBoxes.h"

namespace platform {

CheckBox::CheckBox(QWidget* parent) : QCheckBox(parent), Control(static_cast<QWidget&>(*this)) {
    // Every change of the state is a click for the window, also a change made by code.
    connect(this, &QCheckBox::toggled, this, [this] { runReported(onClick); });
}

std::string CheckBox::caption() const {
    return fromQString(text());
}

void CheckBox::setCaption(std::string_view windows1250) {
    setText(toQString(windows1250));
    refreshAccessibleName();
}

} // namespace platform

#pragma once

#include "platform/controls/Control.h"

#include <QCheckBox>

#include <string>
#include <string_view>

namespace platform {

// A check box whose onClick fires whenever its state changes: on the user's click and also when
// code calls setChecked with a different state.
class CheckBox : public QCheckBox, public Control {
    Q_OBJECT
public:
    explicit CheckBox(QWidget* parent = nullptr);

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    ClickHandler onClick;
};

} // namespace platform

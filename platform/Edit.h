#pragma once

#include "Control.h"

#include <QLineEdit>

#include <string>
#include <string_view>

namespace platform {

// A one-line edit with a maximum length (QLineEdit::setMaxLength). It refuses characters that
// Windows-1250 cannot hold, so whatever the user types can be saved. onChange fires for every
// change of the text, by the user or by code.
class Edit : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    ClickHandler onChange;

protected:
    bool captionNamesControl() const override { return false; }

private:
    // A refused character leaves the text as it was, and that is no change.
    QString lastText_;
};

} // namespace platform

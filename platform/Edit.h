#pragma once

#include "Control.h"

#include <QLineEdit>

#include <string>
#include <string_view>

namespace platform {

// A one-line edit with a maximum length (QLineEdit::setMaxLength). It refuses characters that
// Windows-1250 cannot hold, so whatever the user types can be saved. onChange fires for every
// change of the text, by the user or by code.
//
// The maximum length limits typing only: a longer text that code sets stays whole, and while it
// is there the user may change it but not make it longer than it came.
class Edit : public QLineEdit, public Control {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    // The maximum length for typing, whatever longer text code has set.
    int typingLimit() const { return raisedFrom_ >= 0 ? raisedFrom_ : maxLength(); }

    ClickHandler onChange;

protected:
    bool captionNamesControl() const override { return false; }

private:
    // A refused character leaves the text as it was, and that is no change.
    QString lastText_;
    // The typing limit while a longer text set by code has raised the maximum length to its
    // own; -1 while the maximum length is the typing limit itself.
    int raisedFrom_ = -1;
};

} // namespace platform

#pragma once

#include "Control.h"

#include <QComboBox>

#include <string>
#include <string_view>

namespace platform {

// An editable drop-down box. onChange fires for what the user does only: typing in the box or
// choosing a line from its list. Texts set by code do not fire it. The typed text is never
// completed or added to the list behind the user's back.
class ComboBox : public QComboBox, public Control {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    void addLine(std::string_view line);
    std::string line(int index) const;
    int lineCount() const { return count(); }
    // Removes the lines of the list; the text in the box goes with them.
    void clearLines();

    ClickHandler onChange;

protected:
    bool captionNamesControl() const override { return false; }

private:
    // The text the window last saw, set by code or changed by the user: a choice that leaves
    // the text as it was is no change.
    QString knownText_;
};

} // namespace platform

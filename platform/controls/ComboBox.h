#pragma once

#include "platform/controls/Control.h"

#include <QComboBox>

#include <string>
#include <string_view>
#include <vector>

class QLineEdit;

namespace platform {

// An editable drop-down box. onChange fires for what the user does only: typing in the box or
// choosing a line from its list. Texts set by code do not fire it. The typed text is never
// completed or added to the list behind the user's back.
//
// The box gets its line edit when it is first shown or its line edit is first asked for: a
// line edit costs the start-up a text layout and a completer, and the window starts with its
// date boxes hidden. Until then the box keeps the text it would show.
class ComboBox : public QComboBox, public Control {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr);

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    void addLine(std::string_view line);
    // The same for many lines at once, which the list takes in one insertion.
    void addLines(const std::vector<std::string>& lines);
    std::string line(int index) const;
    int lineCount() const { return count(); }
    // Removes the lines of the list; the text in the box goes with them.
    void clearLines();

    // The box's line edit, made now if the box has not been shown yet.
    QLineEdit* lineEdit() const;

    void setVisible(bool visible) override;

    ClickHandler onChange;

protected:
    bool captionNamesControl() const override { return false; }
    // The box and the line edit in it, which a screen reader meets when the box has the focus.
    void setNameForScreenReader(const QString& name) override;

private:
    void makeEditable();
    void addTexts(const QStringList& texts);

    // The text the window last saw, set by code or changed by the user: a choice that leaves
    // the text as it was is no change.
    QString knownText_;
    // The text in the box while it has no line edit yet.
    QString editText_;
};

} // namespace platform

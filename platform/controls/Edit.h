#pragma once

#include "platform/controls/Control.h"

#include <QLineEdit>
#include <QWidget>

#include <string>
#include <string_view>

namespace platform {

// A one-line edit with a maximum length. What the user types, pastes, drops or composes is held
// as one line that can be saved: a line break (CR LF, CR or LF) or a tab becomes one blank, and
// other control characters and characters that Windows-1250 cannot hold are dropped, before the
// maximum length cuts it. onChange fires for every change of the text, by the user or by code.
//
// The maximum length limits the user only: a longer text that code sets stays whole, and while
// it is there the user may change it but not make it longer than it came. A text that code sets
// keeps its every character, control characters included.
//
// The box gets its line edit when it is first shown or first used: a line edit lays out its
// text and looks up its fonts as it is made, and the window starts with its edits hidden. The
// line edit fills the box and takes its focus; keys and input sent to the box reach it.
class Edit : public QWidget, public Control {
    Q_OBJECT
public:
    explicit Edit(QWidget* parent = nullptr);
    ~Edit() override;

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    // The maximum length for typing, whatever longer text code has set.
    int typingLimit() const { return raisedFrom_ >= 0 ? raisedFrom_ : maxLength(); }

    // The line edit's own calls that the window and its tests make.
    QString text() const;
    void setText(const QString& text);
    int maxLength() const;
    void setMaxLength(int length);
    int cursorPosition() const;
    void setCursorPosition(int position);
    void setSelection(int start, int length);
    void end(bool mark);
    void selectAll();
    void paste();
    void setFocus();
    void setFocus(Qt::FocusReason reason);

    // The box's line edit, made now if the box has not been shown or used yet.
    QLineEdit* lineEdit() const;

    ClickHandler onChange;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool captionNamesControl() const override { return false; }
    // A screen reader meets the line edit, not the box around it.
    void setNameForScreenReader(const QString& name) override;

private:
    class Line;
    class Filter;
    Line* line() const;
    // Gives the line edit the text as code sets it, not as the user would enter it.
    void setLineText(const QString& text);
    // The line edit's own limit: room for what a paste brings before it is filtered and cut.
    int lineLimit() const;

    Line* line_ = nullptr;
    // The maximum length, at first a line edit's own. The filter applies it, after it has taken
    // out what the box does not hold.
    int maxLength_ = 32767;
    // While code sets the text, the filter takes it as it comes.
    bool settingText_ = false;
    // The name for a screen reader, also while there is no line edit yet.
    QString screenReaderName_;
    // A refused character leaves the text as it was, and that is no change.
    QString lastText_;
    // The typing limit while a longer text set by code has raised the maximum length to its
    // own; -1 while the maximum length is the typing limit itself.
    int raisedFrom_ = -1;
};

} // namespace platform

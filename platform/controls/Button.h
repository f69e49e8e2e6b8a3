#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/Pressable.h"

#include <QPushButton>

#include <string>
#include <string_view>

namespace platform {

// A push button, usually showing only a glyph. The default role makes Enter press it and the
// cancel role makes Esc press it, while it is visible and enabled (the window decides which
// button gets the key; see Form).
class Button : public QPushButton, public Control, public Pressable {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    bool canBePressed() const override;
    void press() override { click(); }
    // Whether the click being handled came from the mouse, not from a key or from code: a
    // menu opened by the mouse opens at the pointer, one opened by a key next to the button.
    bool clickedWithMouse() const { return mouseClick_; }

    // Shows a picture from the program's resources (":/glyphs/..."), scaled to fit.
    void setGlyph(std::string_view resourcePath);

    ClickHandler onClick;
    // Runs when the button receives the input focus.
    ClickHandler onEnter;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void applyOwnDesignProperties() override;

private:
    void fitGlyph();

    bool mouseClick_ = false;
};

} // namespace platform

#pragma once

#include "Control.h"

#include <QPushButton>

#include <string>
#include <string_view>

namespace platform {

// A push button, usually showing only a glyph. The default role makes Enter press it and the
// cancel role makes Esc press it, while it is visible and enabled (the window decides which
// button gets the key; see Form).
class Button : public QPushButton, public Control {
    Q_OBJECT
public:
    explicit Button(QWidget* parent = nullptr);

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    void setDefaultRole(bool on) { defaultRole_ = on; }
    bool defaultRole() const { return defaultRole_; }
    void setCancelRole(bool on) { cancelRole_ = on; }
    bool cancelRole() const { return cancelRole_; }

    // Visible to its window and enabled: the state in which a key may press it.
    bool canBePressed() const;

    // Shows a picture from the program's resources (":/glyphs/..."), scaled to fit.
    void setGlyph(std::string_view resourcePath);

    ClickHandler onClick;
    // Runs when the button receives the input focus.
    ClickHandler onEnter;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void applyOwnDesignProperties() override;

private:
    void fitGlyph();

    bool defaultRole_ = false;
    bool cancelRole_ = false;
};

} // namespace platform

#pragma once

class QWidget;

namespace platform {

// A control that a key can press as a button: a button, or a label that stands for one. The
// default role makes Enter press it and the cancel role makes Esc press it, while it can be
// pressed (see Form).
class Pressable {
public:
    virtual ~Pressable() = default;

    void setDefaultRole(bool on) { defaultRole_ = on; }
    bool defaultRole() const { return defaultRole_; }
    void setCancelRole(bool on) { cancelRole_ = on; }
    bool cancelRole() const { return cancelRole_; }

    // Visible to its window and enabled: the state in which a key may press it.
    virtual bool canBePressed() const = 0;
    // As a click on it by the user would.
    virtual void press() = 0;

protected:
    // The roles the form description gives it ("defaultRole", "cancelRole").
    void applyRoleProperties(const QWidget& widget);

private:
    bool defaultRole_ = false;
    bool cancelRole_ = false;
};

} // namespace platform

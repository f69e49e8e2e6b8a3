#pragma once

#include "platform/base/Handlers.h"
#include "platform/controls/Color.h"

#include <QString>

#include <memory>
#include <string>
#include <string_view>

class QPoint;
class QWidget;

namespace platform {

class PopupMenu;
class ControlEvents;

// What every control of the window has besides its Qt widget: Windows-1250 texts, the design
// geometry in client pixels, hint, colours and the re-pointable mouse-move slot.
//
// Visibility and the enabled state are the widget's own (show(), hide(), setVisible(),
// setEnabled()); shown() is the control's own flag, true even while its window is not on the
// screen yet.
class Control {
public:
    explicit Control(QWidget& widget);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    bool shown() const;

    int left() const;
    int top() const;
    // A control moved wholly out of its window is hidden, as nobody can see it there and a
    // screen reader must not take it for shown; moved back in, it shows again.
    void setLeft(int left);
    void setTop(int top);

    // The text the control shows (caption of a panel, label, button or check box; the text of
    // an edit or a drop-down box), in Windows-1250.
    virtual std::string caption() const = 0;
    virtual void setCaption(std::string_view windows1250) = 0;

    // The tooltip. It is also the accessible name, so a glyph-only button reads as its hint.
    std::string hint() const;
    void setHint(std::string_view windows1250);
    // The keys that give the control's command ("Ctrl+N", as Qt's portable text): the tooltip
    // shows them after the hint, and so does the description a screen reader reads; the hint
    // and the name stay without them.
    void setKeys(std::string_view portableText);
    std::string keys() const;
    // The name a screen reader gives the control in place of its hint or caption, as a label
    // beside it names it ("Deň" for the day box); the form description gives it as the
    // accessible name. Empty: the hint or the caption names the control again.
    void setScreenReaderName(std::string_view windows1250);

    Color fontColor() const;
    void setFontColor(Color color);
    Color backgroundColor() const;
    void setBackgroundColor(Color color);

    // A right click opens the menu at the pointer (the menu belongs to the window, not to the
    // control); the menu key or Shift+F10 opens it next to the control (menuAnchor).
    void setPopupMenu(PopupMenu* menu);
    PopupMenu* popupMenu() const { return popupMenu_; }
    // Where, on the screen, a menu of the control opens when a key opens it: under the control.
    virtual QPoint menuAnchor() const;

    NamedHandler onMouseMove;
    MouseButtonHandler onMouseUp;

    QWidget& widget() { return widget_; }
    const QWidget& widget() const { return widget_; }

    // Re-reads the design values the form description stores as dynamic properties
    // ("fontPixels", "fontColor", "backgroundColor", and those of the concrete control) and
    // the accessible name. Called once for every control after the form is set up.
    void applyDesignProperties();
    // Called for every control of a form before the form applies any design value.
    void beginDesignProperties() { designPropertiesBegin(); }

protected:
    // The widget that receives the mouse (the viewport of a list or rich-text box).
    void watchMouseOn(QWidget& receiver);
    // Hooks for the concrete controls; the defaults do nothing. A press and release of the
    // left button is a click; the press that makes a double click is not a second one. The
    // point is in the coordinates of the widget that receives the mouse.
    virtual void mouseClicked(const QPoint& /*at*/) {}
    virtual void mouseDoubleClicked(const QPoint& /*at*/) {}
    // The design values that only the concrete control has.
    virtual void applyOwnDesignProperties() {}
    virtual void designPropertiesBegin() {}
    // Whether the caption names the control for a screen reader when it has no hint; not so
    // where the caption is the value the user edits or chooses.
    virtual bool captionNamesControl() const { return true; }
    void refreshAccessibleName();
    // A control whose setVisible is its own tells of every show and hide by the program here,
    // also of a hide of what is hidden already, which sends no event.
    void noteVisibilitySet();
    // Gives the name to the widget that a screen reader meets; by default the control's own.
    virtual void setNameForScreenReader(const QString& name);

private:
    friend class ControlEvents;

    QString keysSuffix() const;
    QString plainHint() const;
    void keepOutOfSightHidden();

    QWidget& widget_;
    PopupMenu* popupMenu_ = nullptr;
    std::unique_ptr<ControlEvents> events_;
    // Portable text; the tooltip shows them after the hint.
    QString keys_;
    QString screenReaderName_;
    bool designNameRead_ = false;
    // The control hid itself when it was moved out of its window.
    bool hiddenOutOfSight_ = false;
    bool placing_ = false;
};

} // namespace platform

#pragma once

#include "platform/controls/Control.h"
#include "platform/controls/Pressable.h"

#include <QFont>
#include <QLabel>
#include <QSize>
#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A caption drawn on its parent. StaticText is the same control kept as its own kind, since the
// window names both. A caption is never cut: where its font needs more room than the design
// size gives (other fonts, other screens), the label grows to the right and downwards. The form
// description sets fonts that the design values then replace, so a font change is measured
// only once the form applies its design values, and on a label its window would not show only
// when it comes into view; a caption set by the program is measured at once.
//
// A label that the form makes pressable ("pressable") stands for a button that keeps the look of
// a label: it takes the focus that the window gives it (Tab passes it by), Space presses it, it
// may hold the default and cancel roles, and a screen reader meets it as a button.
class Label : public QLabel, public Control, public Pressable {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    bool pressable() const { return pressable_; }
    void setPressable(bool pressable);
    bool canBePressed() const override;
    // Runs onClick, as a click does.
    void press() override;

    ClickHandler onClick;
    ClickHandler onDblClick;

protected:
    void mouseClicked(const QPoint& at) override;
    void mouseDoubleClicked(const QPoint& at) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void designPropertiesBegin() override;
    void applyOwnDesignProperties() override;

private:
    void fitCaption(const QFont& font, const QString& caption);
    void fitWhenShown();

    struct Measure {
        QFont font;
        QString caption;
        int margin;
        QSize need;
    };

    bool pressable_ = false;
    bool designBegun_ = false;
    std::optional<Measure> measured_;
    // The fonts and captions not measured yet, while the label is out of view.
    std::vector<std::pair<QFont, QString>> pending_;
};

class StaticText : public Label {
    Q_OBJECT
public:
    explicit StaticText(QWidget* parent = nullptr);
};

} // namespace platform

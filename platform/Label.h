#pragma once

#include "Control.h"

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
class Label : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    ClickHandler onClick;
    ClickHandler onDblClick;

protected:
    void mouseClicked(const QPoint& at) override;
    void mouseDoubleClicked(const QPoint& at) override;
    void changeEvent(QEvent* event) override;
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

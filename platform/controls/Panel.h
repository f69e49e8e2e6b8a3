#pragma once

#include "platform/controls/Control.h"

#include <QLabel>

#include <string>
#include <string_view>

namespace platform {

// A panel: a framed area with a caption (centred unless set otherwise) that may hold other
// controls. Also used for the caption panels without a bevel.
class Panel : public QLabel, public Control {
    Q_OBJECT
public:
    enum class Bevel { none, raised, lowered };

    explicit Panel(QWidget* parent = nullptr);

    std::string caption() const override;
    void setCaption(std::string_view windows1250) override;

    void setBevel(Bevel bevel);
    Bevel bevel() const { return bevel_; }

    ClickHandler onClick;
    ClickHandler onDblClick;

protected:
    void mouseClicked(const QPoint& at) override;
    void mouseDoubleClicked(const QPoint& at) override;
    void applyOwnDesignProperties() override;

private:
    Bevel bevel_ = Bevel::raised;
};

} // namespace platform

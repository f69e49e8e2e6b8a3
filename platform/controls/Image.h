#pragma once

#include "platform/controls/Control.h"

#include <QIcon>
#include <QLabel>

#include <string>
#include <string_view>

namespace platform {

// A picture from the program's resources. It also holds the picture as an icon, which the
// notification area takes.
class Image : public QLabel, public Control {
    Q_OBJECT
public:
    explicit Image(QWidget* parent = nullptr);

    std::string caption() const override { return {}; }
    void setCaption(std::string_view) override {}

    // ":/pictures/..." (SVG or PNG); the picture is scaled to the control's size.
    void setPicture(std::string_view resourcePath);
    std::string picture() const { return picture_; }
    const QIcon& icon() const { return icon_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void applyOwnDesignProperties() override;

private:
    void render();

    std::string picture_;
    QIcon icon_;
};

} // namespace platform

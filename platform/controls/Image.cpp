/*
 * Keeps a picture as an icon, from a path that code or a design property gives, and renders it to
 * the label's pixmap when set and at each resize.
 */
#include "platform/controls/Image.h"

#include "platform/base/QtText.h"
#include "platform/startup/DeferredIcon.h"

#include <QResizeEvent>
#include <QVariant>

namespace platform {

Image::Image(QWidget* parent) : QLabel(parent), Control(static_cast<QWidget&>(*this)) {
    setAlignment(Qt::AlignCenter);
}

void Image::setPicture(std::string_view resourcePath) {
    picture_ = std::string(resourcePath);
    icon_ = deferredIcon(toQString(resourcePath));
    render();
}

void Image::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    render();
}

void Image::applyOwnDesignProperties() {
    const QString picture = property("picture").toString();
    // Without a path in the design, a picture set earlier stays.
    if (!picture.isEmpty()) {
        setPicture(fromQString(picture));
    }
}

// Drawn afresh at the control's size, so a vector picture stays sharp.
void Image::render() {
    if (icon_.isNull()) {
        clear();
        return;
    }
    // The size is in logical pixels: 32 by 32 at a ratio of 2 asks for 64 by 64 device pixels.
    setPixmap(icon_.pixmap(size(), devicePixelRatioF()));
}

} // namespace platform

#include "platform/controls/Button.h"

#include "platform/base/QtText.h"
#include "platform/startup/DeferredIcon.h"
#include "platform/system/MessageBoxes.h"

#include <QFocusEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVariant>

#include <algorithm>

namespace platform {
namespace {

// Room left around the glyph for the button's frame.
constexpr int glyphMargin = 4;
// Beside a caption the glyph keeps the size of a small icon, so the caption still fits.
constexpr int glyphBesideCaption = 16;

} // namespace

Button::Button(QWidget* parent) : QPushButton(parent), Control(static_cast<QWidget&>(*this)) {
    setFocusPolicy(Qt::StrongFocus);
    // Enter reaches the window, which decides which button it presses.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { runReported(onClick); });
}

std::string Button::caption() const {
    return fromQString(text());
}

void Button::setCaption(std::string_view windows1250) {
    setText(toQString(windows1250));
    fitGlyph();
    refreshAccessibleName();
}

bool Button::canBePressed() const {
    return isVisibleTo(window()) && isEnabled();
}

void Button::setGlyph(std::string_view resourcePath) {
    setIcon(deferredIcon(toQString(resourcePath)));
    fitGlyph();
}

void Button::focusInEvent(QFocusEvent* event) {
    QPushButton::focusInEvent(event);
    // Focus that comes back with the window or after a menu closed is not the user moving to
    // the button: a button whose entry saves must not save again then.
    const Qt::FocusReason reason = event->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        runReported(onEnter);
    }
}

void Button::mouseReleaseEvent(QMouseEvent* event) {
    // The click, if the release makes one, runs inside.
    mouseClick_ = true;
    QPushButton::mouseReleaseEvent(event);
    mouseClick_ = false;
}

void Button::resizeEvent(QResizeEvent* event) {
    QPushButton::resizeEvent(event);
    fitGlyph();
}

void Button::applyOwnDesignProperties() {
    applyRoleProperties(*this);
    const QString glyph = property("glyph").toString();
    if (!glyph.isEmpty()) {
        setGlyph(fromQString(glyph));
    }
}

void Button::fitGlyph() {
    if (icon().isNull()) {
        return;
    }
    int side = std::max(1, std::min(width(), height()) - 2 * glyphMargin);
    if (!text().isEmpty()) {
        side = std::min(side, glyphBesideCaption);
    }
    setIconSize(QSize(side, side));
}

} // namespace platform

#include "platform/controls/Label.h"

#include "platform/base/QtText.h"
#include "platform/system/MessageBoxes.h"

#include "platform/controls/Accessible.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QShowEvent>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace platform {

Label::Label(QWidget* parent) : QLabel(parent), Control(static_cast<QWidget&>(*this)) {
    // Captions are the program's texts as they are, never markup.
    setTextFormat(Qt::PlainText);
}

std::string Label::caption() const {
    return fromQString(text());
}

void Label::setCaption(std::string_view windows1250) {
    setText(toQString(windows1250));
    fitCaption(font(), text());
    refreshAccessibleName();
}

void Label::setPressable(bool pressable) {
    pressable_ = pressable;
    renewAccessibleInterface(*this);
}

bool Label::canBePressed() const {
    if (!pressable_ || !isVisibleTo(window()) || !isEnabled()) {
        return false;
    }
    // Not while a panel lies over it: the user sees and reaches what lies on top.
    const QWidget* top = window()->childAt(mapTo(window(), rect().center()));
    return top == nullptr || top == this || isAncestorOf(top);
}

void Label::press() {
    if (canBePressed()) {
        runReported(onClick);
    }
}

void Label::keyPressEvent(QKeyEvent* event) {
    if (pressable_ && event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier) {
        press();
        event->accept();
        return;
    }
    // Enter and Esc go on to the window, which presses the label when it holds the role.
    QLabel::keyPressEvent(event);
}

// A label that takes the focus, by its focus policy or when given it, lays out its caption as a
// document for selecting, a pixel off from where it draws it otherwise. Its captions are never
// selected: a pressable label keeps no focus policy of its own, the window gives it the focus,
// and it is drawn as any label.
void Label::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
}

void Label::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && designBegun_) {
        fitWhenShown();
    }
}

void Label::showEvent(QShowEvent* event) {
    // Every font the label had while out of view, with the caption it had then: the label
    // takes the same room as if it had been measured at once.
    for (const auto& [font, caption] : pending_) {
        fitCaption(font, caption);
    }
    pending_.clear();
    QLabel::showEvent(event);
}

void Label::designPropertiesBegin() {
    designBegun_ = true;
}

void Label::applyOwnDesignProperties() {
    applyRoleProperties(*this);
    if (property("pressable").toBool()) {
        setPressable(true);
    }
    fitWhenShown();
}

// A label that its window would not show (on a hidden panel) is measured as it comes into view:
// loading a font only to measure a caption that may never be seen cost the start-up.
void Label::fitWhenShown() {
    if (isVisibleTo(window())) {
        fitCaption(font(), text());
    } else if (pending_.empty() || pending_.back() != std::pair{font(), text()}) {
        pending_.emplace_back(font(), text());
    }
}

void Label::fitCaption(const QFont& font, const QString& caption) {
    // A font change and the label's own design step often bring the same font and caption
    // twice in a row; the room they need is taken from the last measure.
    if (!measured_ || measured_->font != font || measured_->caption != caption ||
        measured_->margin != margin()) {
        const QFontMetricsF metrics(font);
        // The last letter may reach past its advance (the tail of a serif "y").
        const qreal inkRight = metrics.tightBoundingRect(caption).right();
        const qreal needWidth =
            std::max(metrics.horizontalAdvance(caption), inkRight) + 2 * margin();
        const qreal needHeight = metrics.height() + 2 * margin();
        measured_ = Measure{
            font, caption, margin(),
            QSize(static_cast<int>(std::ceil(needWidth)), static_cast<int>(std::ceil(needHeight)))};
    }
    const QSize need = measured_->need;
    if (need.width() > width() || need.height() > height()) {
        resize(std::max(width(), need.width()), std::max(height(), need.height()));
    }
}

void Label::mouseClicked(const QPoint&) {
    runReported(onClick);
}

void Label::mouseDoubleClicked(const QPoint&) {
    runReported(onDblClick);
}

StaticText::StaticText(QWidget* parent) : Label(parent) {}

} // namespace platform

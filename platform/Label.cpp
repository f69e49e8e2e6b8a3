#include "Label.h"

#include "ErrorReport.h"
#include "QtText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QShowEvent>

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
    fitCaption();
    refreshAccessibleName();
}

void Label::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange && designApplied_) {
        fitWhenShown();
    }
}

void Label::showEvent(QShowEvent* event) {
    if (fitPending_) {
        fitCaption();
    }
    QLabel::showEvent(event);
}

void Label::applyOwnDesignProperties() {
    designApplied_ = true;
    fitWhenShown();
}

// A label that its window would not show (on a hidden panel) is measured as it comes into view:
// loading a font only to measure a caption that may never be seen cost the start-up.
void Label::fitWhenShown() {
    if (isVisibleTo(window())) {
        fitCaption();
    } else {
        fitPending_ = true;
    }
}

void Label::fitCaption() {
    fitPending_ = false;
    const QFontMetricsF metrics(font());
    // The last letter may reach past its advance (the tail of a serif "y").
    const qreal inkRight = metrics.tightBoundingRect(text()).right();
    const qreal needWidth = std::max(metrics.horizontalAdvance(text()), inkRight) + 2 * margin();
    const qreal needHeight = metrics.height() + 2 * margin();
    const QSize need(static_cast<int>(std::ceil(needWidth)),
                     static_cast<int>(std::ceil(needHeight)));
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

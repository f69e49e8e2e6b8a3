/*
 * Shows a caption in a framed label and hands clicks to the panel's handlers through the error
 * report. The constructor, the form description and other code all set the frame through setBevel,
 * which keeps the stored bevel and the drawn frame in step.
 */
#include "platform/controls/Panel.h"

#include "platform/base/QtText.h"
#include "platform/system/MessageBoxes.h"

#include <QVariant>

namespace platform {

Panel::Panel(QWidget* parent) : QLabel(parent), Control(static_cast<QWidget&>(*this)) {
    // Captions are the program's texts as they are, never markup.
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setBevel(Bevel::raised);
}

std::string Panel::caption() const {
    return fromQString(text());
}

void Panel::setCaption(std::string_view windows1250) {
    setText(toQString(windows1250));
    refreshAccessibleName();
}

void Panel::setBevel(Bevel bevel) {
    bevel_ = bevel;
    switch (bevel) {
    case Bevel::none:
        setFrameStyle(QFrame::NoFrame);
        break;
    case Bevel::raised:
        setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
    case Bevel::lowered:
        setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
    }
    setLineWidth(1);
}

void Panel::mouseClicked(const QPoint&) {
    runReported(onClick);
}

void Panel::mouseDoubleClicked(const QPoint&) {
    runReported(onDblClick);
}

// A missing "bevel" property reads as an empty string. Like a word not listed here, it matches no
// branch and leaves the bevel as it was, raised from the constructor.
void Panel::applyOwnDesignProperties() {
    const QString bevel = property("bevel").toString();
    if (bevel == u"none") {
        setBevel(Bevel::none);
    } else if (bevel == u"raised") {
        setBevel(Bevel::raised);
    } else if (bevel == u"lowered") {
        setBevel(Bevel::lowered);
    }
}

} // namespace platform

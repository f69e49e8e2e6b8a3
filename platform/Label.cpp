#include "Label.h"

#include "ErrorReport.h"
#include "QtText.h"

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
    refreshAccessibleName();
}

void Label::mouseClicked(const QPoint&) {
    runReported(onClick);
}

void Label::mouseDoubleClicked(const QPoint&) {
    runReported(onDblClick);
}

StaticText::StaticText(QWidget* parent) : Label(parent) {}

} // namespace platform

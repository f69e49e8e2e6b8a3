#include "ComboBox.h"

#include "ErrorReport.h"
#include "ListIndex.h"
#include "QtText.h"

#include <QLineEdit>

namespace platform {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent), Control(static_cast<QWidget&>(*this)) {
    setEditable(true);
    setCompleter(nullptr);
    setInsertPolicy(QComboBox::NoInsert);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        knownText_ = text;
        runReported(onChange);
    });
    // Also emitted when editing ends on a text that one of the lines holds, which changes
    // nothing the window has not seen already.
    connect(this, &QComboBox::textActivated, this, [this](const QString& text) {
        if (text == knownText_) {
            return;
        }
        knownText_ = text;
        runReported(onChange);
    });
}

std::string ComboBox::caption() const {
    return fromQString(currentText());
}

void ComboBox::setCaption(std::string_view windows1250) {
    knownText_ = toQString(windows1250);
    setEditText(knownText_);
}

void ComboBox::addLine(std::string_view line) {
    // Adding to an empty list would make its first line the text of the box.
    const QString text = currentText();
    addItem(toQString(line));
    if (currentText() != text) {
        setEditText(text);
    }
}

std::string ComboBox::line(int index) const {
    checkLineIndex(index, count());
    return fromQString(itemText(index));
}

void ComboBox::clearLines() {
    clear();
    clearEditText();
    knownText_.clear();
}

} // namespace platform

#include "platform/controls/ComboBox.h"

#include "platform/base/QtText.h"
#include "platform/controls/ListIndex.h"
#include "platform/system/MessageBoxes.h"

#include <QLineEdit>

namespace platform {

ComboBox::ComboBox(QWidget* parent) : QComboBox(parent), Control(static_cast<QWidget&>(*this)) {
    setInsertPolicy(QComboBox::NoInsert);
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

void ComboBox::makeEditable() {
    if (isEditable()) {
        return;
    }
    setEditable(true);
    setCompleter(nullptr);
    // Making the box editable shows its current line; the box shows the text it kept.
    setEditText(editText_);
    editText_.clear();
    QComboBox::lineEdit()->setAccessibleName(accessibleName());
    connect(QComboBox::lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        knownText_ = text;
        runReported(onChange);
    });
}

QLineEdit* ComboBox::lineEdit() const {
    const_cast<ComboBox*>(this)->makeEditable();
    return QComboBox::lineEdit();
}

void ComboBox::setVisible(bool visible) {
    if (visible) {
        makeEditable();
    }
    QComboBox::setVisible(visible);
}

void ComboBox::setNameForScreenReader(const QString& name) {
    setAccessibleName(name);
    if (isEditable()) {
        QComboBox::lineEdit()->setAccessibleName(name);
    }
}

std::string ComboBox::caption() const {
    return fromQString(isEditable() ? currentText() : editText_);
}

void ComboBox::setCaption(std::string_view windows1250) {
    knownText_ = toQString(windows1250);
    if (isEditable()) {
        setEditText(knownText_);
    } else {
        editText_ = knownText_;
    }
}

void ComboBox::addLine(std::string_view line) {
    addTexts({toQString(line)});
}

void ComboBox::addLines(const std::vector<std::string>& lines) {
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines) {
        texts.append(toQString(line));
    }
    addTexts(texts);
}

void ComboBox::addTexts(const QStringList& texts) {
    if (!isEditable()) {
        addItems(texts);
        return;
    }
    // Adding to an empty list would make its first line the text of the box.
    const QString text = currentText();
    addItems(texts);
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
    if (isEditable()) {
        clearEditText();
    } else {
        editText_.clear();
    }
    knownText_.clear();
}

} // namespace platform

#include "RichEdit.h"

#include "QtText.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace platform {

RichEdit::RichEdit(QWidget* parent) : QTextEdit(parent), Control(static_cast<QWidget&>(*this)) {
    setReadOnly(true);
    setAcceptRichText(false);
    watchMouseOn(*viewport());
}

std::string RichEdit::caption() const {
    std::string text;
    bool first = true;
    for (const std::string& line : lines()) {
        if (!first) {
            text += "\r\n";
        }
        text += line;
        first = false;
    }
    return text;
}

void RichEdit::setCaption(std::string_view windows1250) {
    QString text = toQString(windows1250);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(text);
    hasLines_ = !windows1250.empty();
}

void RichEdit::addLine(std::string_view line) {
    // Inserted as plain text: a line that looks like markup is still shown as it reads.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    if (hasLines_) {
        cursor.insertBlock();
    }
    cursor.insertText(toQString(line));
    hasLines_ = true;
}

std::vector<std::string> RichEdit::lines() const {
    std::vector<std::string> all;
    if (!hasLines_) {
        return all;
    }
    // Block by block: the document's plain text would turn no-break spaces into blanks.
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        all.push_back(fromQString(block.text()));
    }
    return all;
}

void RichEdit::clearLines() {
    clear();
    hasLines_ = false;
}

} // namespace platform

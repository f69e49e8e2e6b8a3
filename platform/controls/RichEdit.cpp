#include "platform/controls/RichEdit.h"

#include "platform/base/QtText.h"
#include "platform/controls/ListIndex.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>
#include <QTextEdit>

namespace platform {

// The text box that shows the lines; it fills the control and takes its font and colours.
class PageBox : public QTextEdit {
public:
    explicit PageBox(QWidget* parent) : QTextEdit(parent) {
        setFrameShape(QFrame::NoFrame);
        setReadOnly(true);
        setAcceptRichText(false);
    }
};

namespace {

// Where a paragraph keeps its indent in points; the layout on the screen works in pixels.
constexpr int indentPointsProperty = QTextFormat::UserProperty + 1;

constexpr double pointsPerInch = 72.0;

void applyScrollBars(QTextEdit& box, bool both) {
    const Qt::ScrollBarPolicy policy = both ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    box.setHorizontalScrollBarPolicy(policy);
    box.setVerticalScrollBarPolicy(policy);
    // A line runs on to the right rather than breaking, as the lists show it.
    box.setLineWrapMode(both ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
}

} // namespace

RichEdit::RichEdit(QWidget* parent) : QFrame(parent), Control(static_cast<QWidget&>(*this)) {}

RichEdit::~RichEdit() = default;

PageBox& RichEdit::box() {
    if (box_ == nullptr) {
        box_ = new PageBox(this);
        box_->document()->setDefaultFont(font());
        applyScrollBars(*box_, scrollBars_);
        box_->setGeometry(contentsRect());
        box_->show();
        watchMouseOn(*box_->viewport());
    }
    return *box_;
}

void RichEdit::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    if (box_ != nullptr) {
        box_->setGeometry(contentsRect());
    }
}

void RichEdit::showEvent(QShowEvent* event) {
    box();
    QFrame::showEvent(event);
}

QTextCursor RichEdit::textCursor() const {
    return box_ != nullptr ? box_->textCursor() : QTextCursor();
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
    clearLines();
    if (windows1250.empty()) {
        return;
    }
    std::string_view rest = windows1250;
    for (;;) {
        const std::size_t end = rest.find("\r\n");
        addLine(rest.substr(0, end));
        if (end == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(end + 2);
    }
}

void RichEdit::addLine(std::string_view line) {
    addLines({std::string(line)});
}

void RichEdit::addLines(const std::vector<std::string>& lines) {
    if (lines.empty()) {
        return;
    }
    QTextBlockFormat format;
    format.setTextIndent(firstLineIndent_ * logicalDpiX() / pointsPerInch);
    format.setProperty(indentPointsProperty, firstLineIndent_);
    PageBox& page = box();
    // Inserted as plain text: a line that looks like markup is still shown as it reads. One
    // edit for all of them, so the box lays its text out once.
    QTextCursor cursor(page.document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    for (const std::string& line : lines) {
        if (hasLines_) {
            cursor.insertBlock(format);
        } else {
            cursor.setBlockFormat(format);
        }
        cursor.insertText(toQString(line));
        hasLines_ = true;
    }
    cursor.endEditBlock();
    if (page.textCursor().position() != 0) {
        // The box's own cursor went along with the first line; the view stays at the top.
        page.setTextCursor(QTextCursor(page.document()));
    }
}

std::vector<std::string> RichEdit::lines() const {
    std::vector<std::string> all;
    if (!hasLines_) {
        return all;
    }
    // Block by block: the document's plain text would turn no-break spaces into blanks.
    for (QTextBlock block = box_->document()->begin(); block.isValid(); block = block.next()) {
        all.push_back(fromQString(block.text()));
    }
    return all;
}

int RichEdit::lineCount() const {
    return hasLines_ ? box_->document()->blockCount() : 0;
}

void RichEdit::clearLines() {
    if (box_ != nullptr) {
        box_->clear();
    }
    hasLines_ = false;
}

void RichEdit::setFirstLineIndent(int points) {
    firstLineIndent_ = points;
}

int RichEdit::lineIndent(int index) const {
    checkLineIndex(index, lineCount());
    return box_->document()->findBlockByNumber(index).blockFormat().intProperty(
        indentPointsProperty);
}

void RichEdit::setScrollBars(bool both) {
    scrollBars_ = both;
    if (box_ != nullptr) {
        applyScrollBars(*box_, both);
    }
}

bool RichEdit::hasScrollBars() const {
    return scrollBars_;
}

void RichEdit::setFontPoints(int points) {
    QFont changed = font();
    changed.setPointSize(points);
    setFont(changed);
    if (box_ != nullptr) {
        box_->document()->setDefaultFont(changed);
    }
}

double RichEdit::fontPoints() const {
    const QFont& current = font();
    if (current.pointSizeF() > 0) {
        return current.pointSizeF();
    }
    return current.pixelSize() * pointsPerInch / logicalDpiY();
}

} // namespace platform

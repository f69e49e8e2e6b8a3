#include "platform/controls/Edit.h"

#include "data/Text.h"
#include "platform/base/QtText.h"
#include "platform/system/MessageBoxes.h"

#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace platform {
namespace {

// A box that holds one line of text takes none of these; a line break or a tab stands for a
// blank between words, the others for nothing.
bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// What the box keeps of text that the user put in, at most room characters of it: a line break
// (CR LF as one) or a tab becomes a blank; other control characters and characters that
// Windows-1250 cannot hold are dropped.
QString keptOf(QStringView added, qsizetype room) {
    QString kept;
    for (qsizetype i = 0; i < added.size() && kept.size() < room; ++i) {
        char32_t c = added[i].unicode();
        if (added[i].isHighSurrogate() && i + 1 < added.size() && added[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(added[i], added[i + 1]);
            ++i;
        }
        if (c == u'\r' || c == u'\n' || c == u'\t') {
            if (c == u'\r' && i + 1 < added.size() && added[i + 1] == u'\n') {
                ++i;
            }
            kept += u' ';
        } else if (!isControl(c) && text::hasWindows1250Form(c)) {
            // Every Windows-1250 character is a single UTF-16 unit.
            kept += QChar(static_cast<char16_t>(c));
        }
    }
    return kept;
}

// How much of a paste the line edit takes in before the filter looks at it: far more than a
// box holds, and little enough that a huge clipboard costs no more than this.
constexpr int pasteIntake = 32767;

// Key events that a widget leaves go on to its parent.
bool passesToParent(QEvent::Type type) {
    return type == QEvent::KeyPress || type == QEvent::KeyRelease ||
           type == QEvent::ShortcutOverride;
}

} // namespace

// The line edit inside the box. A key it leaves (Enter, Esc) goes on to the box on its way to
// the window, and the box must not hand that key back to it.
class Edit::Line : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    // A key or input sent to the box.
    bool take(QEvent* event) { return QLineEdit::event(event); }

    // Whether the event is one this line edit left, now on its way up.
    bool left(const QEvent* event) {
        if (event != leftEvent_) {
            return false;
        }
        leftEvent_ = nullptr;
        return true;
    }

protected:
    bool event(QEvent* event) override {
        const bool handled = QLineEdit::event(event);
        if (passesToParent(event->type())) {
            leftEvent_ = handled && event->isAccepted() ? nullptr : event;
        }
        return handled;
    }

private:
    const QEvent* leftEvent_ = nullptr;
};

// Sees every change of the line edit's text. What the user put in is the part between what the
// text before and after the change have in common at either end; that part is filtered and cut
// to the room the maximum length leaves. A text that code sets passes whole.
class Edit::Filter : public QValidator {
public:
    Filter(Edit& edit, QObject* parent) : QValidator(parent), edit_(edit) {}

    State validate(QString& input, int& position) const override {
        if (!edit_.settingText_) {
            filterAdded(input, position);
        }
        before_ = input;
        return Acceptable;
    }

private:
    void filterAdded(QString& input, int& position) const {
        const qsizetype common = std::min(before_.size(), input.size());
        qsizetype head = 0;
        while (head < common && before_[head] == input[head]) {
            ++head;
        }
        qsizetype tail = 0;
        while (tail < common - head &&
               before_[before_.size() - 1 - tail] == input[input.size() - 1 - tail]) {
            ++tail;
        }
        const QStringView added = QStringView(input).mid(head, input.size() - head - tail);
        const qsizetype room = std::max<qsizetype>(0, edit_.maxLength_ - head - tail);
        const QString kept = keptOf(added, room);
        if (kept == added) {
            return;
        }
        if (position >= head + added.size()) {
            position -= static_cast<int>(added.size() - kept.size());
        } else if (position > head) {
            position = static_cast<int>(head + keptOf(added.left(position - head), room).size());
        }
        input = input.left(head) + kept + input.right(tail);
    }

    Edit& edit_;
    // The text after the last change.
    mutable QString before_;
};

Edit::Edit(QWidget* parent) : QWidget(parent), Control(static_cast<QWidget&>(*this)) {
    // A click on the box focuses it as one on a line edit would; the focus goes on to the line.
    setFocusPolicy(Qt::StrongFocus);
}

Edit::~Edit() = default;

Edit::Line* Edit::line() const {
    if (line_ != nullptr) {
        return line_;
    }
    auto* self = const_cast<Edit*>(this);
    auto* line = new Line(self);
    line->setGeometry(rect());
    line->setMaxLength(lineLimit());
    line->setValidator(new Filter(*self, line));
    // Tab leaves the line edit for the control after the box, as the box sits among the
    // window's controls.
    QWidget::setTabOrder(self, line);
    self->setFocusProxy(line);
    self->watchMouseOn(*line);
    line->setAccessibleName(screenReaderName_);
    line->setAccessibleDescription(toolTip());
    connect(line, &QLineEdit::textChanged, self, [self](const QString& text) {
        if (text == self->lastText_) {
            return;
        }
        self->lastText_ = text;
        runReported(self->onChange);
    });
    line->show();
    self->line_ = line;
    return line;
}

QLineEdit* Edit::lineEdit() const {
    return line();
}

bool Edit::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        line();
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        if (line_ != nullptr && line_->left(event)) {
            event->ignore();
            return false;
        }
        return line()->take(event);
    case QEvent::InputMethod:
        return line()->take(event);
    default:
        break;
    }
    return QWidget::event(event);
}

void Edit::resizeEvent(QResizeEvent* event) {
    if (line_ != nullptr) {
        line_->setGeometry(rect());
    }
    QWidget::resizeEvent(event);
}

void Edit::setNameForScreenReader(const QString& name) {
    screenReaderName_ = name;
    // The box around the line has no name of its own, also where the form gave it one.
    QWidget::setAccessibleName(QString());
    if (line_ != nullptr) {
        line_->setAccessibleName(name);
        line_->setAccessibleDescription(toolTip());
    }
}

QString Edit::text() const {
    return line_ != nullptr ? line_->text() : QString();
}

void Edit::setText(const QString& text) {
    setLineText(text.left(maxLength_));
}

void Edit::setLineText(const QString& text) {
    Line* const edit = line();
    const bool wasSetting = std::exchange(settingText_, true);
    // The line edit's limit must hold the old text and the new one while it changes.
    edit->setMaxLength(std::max({edit->maxLength(), lineLimit(), static_cast<int>(text.size())}));
    edit->setText(text);
    edit->setMaxLength(lineLimit());
    settingText_ = wasSetting;
}

int Edit::lineLimit() const {
    return std::max(maxLength_, pasteIntake);
}

int Edit::maxLength() const {
    return maxLength_;
}

void Edit::setMaxLength(int length) {
    maxLength_ = length;
    if (line_ != nullptr) {
        // As a line edit does, a shorter maximum cuts the text.
        setLineText(line_->text().left(length));
    }
}

int Edit::cursorPosition() const {
    return line()->cursorPosition();
}

void Edit::setCursorPosition(int position) {
    line()->setCursorPosition(position);
}

void Edit::setSelection(int start, int length) {
    line()->setSelection(start, length);
}

void Edit::end(bool mark) {
    line()->end(mark);
}

void Edit::selectAll() {
    line()->selectAll();
}

void Edit::paste() {
    line()->paste();
}

void Edit::setFocus() {
    setFocus(Qt::OtherFocusReason);
}

void Edit::setFocus(Qt::FocusReason reason) {
    line();
    QWidget::setFocus(reason);
}

std::string Edit::caption() const {
    return fromQString(text());
}

void Edit::setCaption(std::string_view windows1250) {
    // QLineEdit cuts a text to its maximum length, and a stored line must never be cut: the
    // maximum grows to the text's length, or returns to the typing limit. It changes on the
    // side where it cuts neither the old text nor the new one.
    const QString text = toQString(windows1250);
    const int limit = typingLimit();
    const int length = static_cast<int>(text.size());
    raisedFrom_ = length > limit ? limit : -1;
    maxLength_ = std::max(limit, length);
    setLineText(text);
}

} // namespace platform

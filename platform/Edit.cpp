#include "Edit.h"

#include "ErrorReport.h"
#include "QtText.h"

#include <QEvent>
#include <QLineEdit>
#include <QList>
#include <QValidator>

#include <algorithm>

namespace platform {
namespace {

// Drops what Windows-1250 cannot hold from typed and pasted text and keeps the rest, so that
// whatever the edit holds can be saved as it reads.
class Windows1250Validator : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& input, int& position) const override {
        if (fitsWindows1250(input)) {
            return Acceptable;
        }
        QString kept;
        kept.reserve(input.size());
        int keptBeforeCursor = 0;
        int index = 0;
        for (const char32_t character : input.toUcs4()) {
            const QString piece = QString::fromUcs4(&character, 1);
            const bool before = index < position;
            index += static_cast<int>(piece.size());
            if (!fitsWindows1250(piece)) {
                continue;
            }
            kept += piece;
            if (before) {
                keptBeforeCursor += static_cast<int>(piece.size());
            }
        }
        input = kept;
        position = keptBeforeCursor;
        return Acceptable;
    }
};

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
    line->setMaxLength(maxLength_);
    line->setValidator(new Windows1250Validator(line));
    // Tab leaves the line edit for the control after the box, as the box sits among the
    // window's controls.
    QWidget::setTabOrder(self, line);
    self->setFocusProxy(line);
    self->watchMouseOn(*line);
    line->setAccessibleName(screenReaderName_);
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
    if (line_ != nullptr) {
        line_->setAccessibleName(name);
    }
}

QString Edit::text() const {
    return line_ != nullptr ? line_->text() : QString();
}

void Edit::setText(const QString& text) {
    line()->setText(text);
}

int Edit::maxLength() const {
    return line_ != nullptr ? line_->maxLength() : maxLength_;
}

void Edit::setMaxLength(int length) {
    if (line_ != nullptr) {
        line_->setMaxLength(length);
    } else {
        maxLength_ = length;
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
    const int wanted = std::max(limit, length);
    raisedFrom_ = length > limit ? limit : -1;
    if (wanted > maxLength()) {
        setMaxLength(wanted);
        setText(text);
    } else {
        setText(text);
        setMaxLength(wanted);
    }
}

} // namespace platform

#include "Edit.h"

#include "ErrorReport.h"
#include "QtText.h"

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

} // namespace

Edit::Edit(QWidget* parent) : QLineEdit(parent), Control(static_cast<QWidget&>(*this)) {
    setValidator(new Windows1250Validator(this));
    connect(this, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == lastText_) {
            return;
        }
        lastText_ = text;
        runReported(onChange);
    });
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

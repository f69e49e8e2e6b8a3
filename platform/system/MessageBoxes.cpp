#include "platform/system/MessageBoxes.h"

#include "data/Text.h"
#include "platform/base/QtText.h"
#include "platform/system/Application.h"

#include <QMessageBox>

#include <exception>
#include <utility>

namespace platform {
namespace {

class SystemMessageBoxes final : public MessageBoxes {
public:
    void show(std::string_view windows1250Text, Kind kind) override {
        QMessageBox box(kind == Kind::error ? QMessageBox::Critical : QMessageBox::NoIcon,
                        QStringLiteral("Kvetolík"), toQString(windows1250Text), QMessageBox::Ok,
                        Application::dialogOwner());
        // Left to itself, Qt guesses the format from the content, and a text holding something
        // like <b> would be shown as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

// One slot for the whole program, made at its first use and empty until setBeforeEveryHandler
// fills it.
std::function<void()>& beforeEveryHandler() {
    static std::function<void()> first;
    return first;
}

void showError(std::string_view windows1250Text) {
    MessageBoxes::current().show(windows1250Text, MessageBoxes::Kind::error);
}

} // namespace

MessageBoxes& MessageBoxes::system() {
    static SystemMessageBoxes boxes;
    return boxes;
}

void showMessage(std::string_view windows1250Text) {
    MessageBoxes::current().show(windows1250Text, MessageBoxes::Kind::message);
}

namespace {

void runReportedAfter(const std::function<void()>& first, const std::function<void()>& handler) {
    if (!handler) {
        return;
    }
    // A handler may re-point the very slot it was called from; it runs from its own copy.
    const std::function<void()> call = handler;
    try {
        if (first) {
            first();
        }
        call();
    } catch (const std::exception& error) {
        // The exception's text is shown unconverted, so whoever throws must supply Windows-1250;
        // only an empty text gives way to the general sentence.
        const std::string_view what = error.what();
        showError(what.empty() ? text::fromUtf8("Nastala neočakávaná chyba.") : what);
    } catch (...) {
        showError(text::fromUtf8("Nastala neočakávaná chyba."));
    }
}

} // namespace

void runReported(const std::function<void()>& handler) {
    // A copy: the work may set itself empty.
    runReportedAfter(handler ? beforeEveryHandler() : std::function<void()>(), handler);
}

void runReportedAtOnce(const std::function<void()>& handler) {
    runReportedAfter({}, handler);
}

void setBeforeEveryHandler(std::function<void()> first) {
    beforeEveryHandler() = std::move(first);
}

} // namespace platform

#include "ErrorReport.h"

#include "Application.h"
#include "Form.h"
#include "QtText.h"
#include "Text.h"

#include <QApplication>
#include <QMessageBox>

#include <exception>

namespace platform {
namespace {

MessageSink& messageSink() {
    static MessageSink sink;
    return sink;
}

void show(std::string_view windows1250Text, QMessageBox::Icon icon) {
    if (const MessageSink& sink = messageSink()) {
        sink(std::string(windows1250Text));
        return;
    }
    // Owned by the active window, or else the main one, so that a window that stays on top
    // does not hide the box.
    QWidget* owner = QApplication::activeWindow();
    if (owner == nullptr) {
        owner = Application::instance().mainForm();
    }
    QMessageBox box(icon, QStringLiteral("Kvetolík"), toQString(windows1250Text), QMessageBox::Ok,
                    owner);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

} // namespace

void showMessage(std::string_view windows1250Text) {
    show(windows1250Text, QMessageBox::NoIcon);
}

void setMessageSinkForTests(MessageSink sink) {
    messageSink() = std::move(sink);
}

void runReported(const std::function<void()>& handler) {
    if (!handler) {
        return;
    }
    // A handler may re-point the very slot it was called from; it runs from its own copy.
    const std::function<void()> call = handler;
    try {
        call();
    } catch (const std::exception& error) {
        const std::string_view what = error.what();
        show(what.empty() ? text::fromUtf8("Nastala neočakávaná chyba.") : what,
             QMessageBox::Critical);
    } catch (...) {
        show(text::fromUtf8("Nastala neočakávaná chyba."), QMessageBox::Critical);
    }
}

} // namespace platform

#include "platform/system/SpeakerAndCursor.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

namespace platform {
namespace {

class SystemSpeaker final : public Speaker {
public:
    void beep() override { QApplication::beep(); }
};

} // namespace

Speaker& Speaker::system() {
    static SystemSpeaker speaker;
    return speaker;
}

void beep() {
    Speaker::current().beep();
}

std::optional<ScreenPoint> cursorPosition() {
    // Without an application object or a screen there is no position to read; BitBtn2Click then
    // opens its menu under the button.
    if (QGuiApplication::instance() == nullptr || QGuiApplication::primaryScreen() == nullptr) {
        return std::nullopt;
    }
    const QPoint position = QCursor::pos();
    return ScreenPoint{position.x(), position.y()};
}

} // namespace platform

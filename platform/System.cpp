/*
 * Beeps through Qt, counting each call, and reads the cursor's position only when there is both an
 * application object and a primary screen to ask.
 */
#include "System.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>

namespace platform {
namespace {

int beepCount = 0;

} // namespace

void beep() {
    ++beepCount;
    QApplication::beep();
}

int beepsForTests() {
    return beepCount;
}

std::optional<ScreenPoint> cursorPosition() {
    if (QGuiApplication::instance() == nullptr || QGuiApplication::primaryScreen() == nullptr) {
        return std::nullopt;
    }
    const QPoint position = QCursor::pos();
    return ScreenPoint{position.x(), position.y()};
}

} // namespace platform

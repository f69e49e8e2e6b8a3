#include "window/Kvetolik.h"

#include "data/Text.h"
#include "data/TitleText.h"
#include "platform/controls/PopupMenu.h"
#include "platform/desktop/DesktopNotification.h"
#include "platform/desktop/NotifyIcon.h"
#include "platform/system/Application.h"
#include "platform/system/SpeakerAndCursor.h"

#include <QPointer>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The message names this many of today's reminders; the rest it counts. One more is named
// rather than counted.
constexpr std::size_t namedReminders = 3;

// "Dnes: " and the texts of today's reminders, as the title shows each of them.
std::string todayMessage(const std::vector<std::string>& texts) {
    const std::size_t named = texts.size() <= namedReminders + 1 ? texts.size() : namedReminders;
    std::string message = text::fromUtf8("Dnes: ");
    for (std::size_t i = 0; i < named; ++i) {
        message += (i == 0 ? "" : ", ") + texts[i];
    }
    if (named < texts.size()) {
        message += text::fromUtf8(" a ďalšie ") + std::to_string(texts.size() - named);
    }
    return message;
}

} // namespace

bool TForm1::TrayNotify(std::uint32_t request) {
    // Zeroed first, so add and delete requests carry no picture or tip. The window and uID are the
    // same in each request, so all of them address one icon.
    platform::NotifyIconData data{};
    data.cbSize = notifyIconDataSize;
    data.hWnd = this;
    data.uID = trayIconId;
    data.uFlags = trayIconFlags;
    data.uCallbackMessage = trayCallbackMessage;
    if (request == platform::notifyModify) {
        data.hIcon = TrayIconImage();
        // The tip holds at most 63 characters and its terminating zero.
        const std::string& title = platform::Application::instance().title();
        // The length is cut to leave room for the zero: a title of 80 characters is copied as 63,
        // one of 10 in full.
        const std::size_t length = std::min(title.size(), sizeof data.szTip - 1);
        std::memcpy(data.szTip, title.data(), length);
        data.szTip[length] = '\0';
    }
    return platform::notifyIcon(request, data);
}

platform::IconHandle TForm1::TrayIconImage() const {
    return moduleState.trayIconAlternate != Flag::off ? Image3 : Image2;
}

// With no lines for today the timer sets the flag on before calling, so the swap always lands on
// off and Image2 stays without blinking.
void TForm1::SwapTrayIcon() {
    moduleState.trayIconAlternate =
        moduleState.trayIconAlternate == Flag::off ? Flag::on : Flag::off;
    TrayNotify(platform::notifyModify);
}

void TForm1::RestoreFromTray() {
    moduleState.inTray = Flag::off;
    show();
    raise();
    platform::Application::instance().restore();
    TrayNotify(platform::notifyDelete);
}

void TForm1::bringToFront() {
    if (moduleState.inTray != Flag::off) {
        RestoreFromTray();
        return;
    }
    platform::Application::instance().restore();
}

void TForm1::MinimizeToTray() {
    // Without a notification area there would be no icon to bring the window back, so it
    // stays minimised in the ordinary way.
    if (!CheckBox2->isChecked() || !platform::notificationAreaAvailable()) {
        return;
    }
    // FormHide must run within this call, because the trayRefused_ it sets is read on the next
    // line.
    hide();
    // The icon was not accepted, so the window returns minimised and inTray stays off.
    if (trayRefused_) {
        trayRefused_ = false;
        showMinimized();
        return;
    }
    moduleState.inTray = Flag::on;
}

void TForm1::FormHide() {
    // The add request registers an empty icon; the modify request gives it picture and tip.
    trayRefused_ = !TrayNotify(platform::notifyAdd);
    if (!trayRefused_) {
        TrayNotify(platform::notifyModify);
    }
}

void TForm1::FormDestroy() {
    TrayNotify(platform::notifyDelete);
}

void TForm1::Dispatch(platform::Message& message) {
    if (message.msg == trayCallbackMessage) {
        TrayMessage(message);
    }
    // The base class receives the tray message too, after it has been handled.
    platform::Form::Dispatch(message);
}

void TForm1::TrayMessage(platform::Message& message) {
    switch (message.lParam) {
    case platform::mouseLeftButtonUp:
        RestoreFromTray();
        break;
    case platform::mouseRightButtonUp:
        // Without a cursor position there is no place to open the menu, so the right click
        // restores the window instead.
        if (const auto cursor = platform::cursorPosition()) {
            activateWindow();
            PopupMenu2->popupAt(cursor->x, cursor->y);
        } else {
            RestoreFromTray();
        }
        break;
    default:
        break;
    }
}

void TForm1::announceToday() {
    std::vector<std::string> texts;
    for (int line = 0; line < ListBox1->lineCount(); ++line) {
        texts.push_back(TitleFromTodayLine(ListBox1->lineStart(line, titleLineReach)));
    }
    if (texts.empty()) {
        return;
    }
    // The message may be clicked long after the window has gone.
    platform::showDesktopNotification(text::fromUtf8("Kvetolík"), todayMessage(texts),
                                      [window = QPointer<TForm1>(this)] {
                                          if (window) {
                                              window->bringToFront();
                                          }
                                      });
}

void TForm1::Obnovit1Click() {
    RestoreFromTray();
}

void TForm1::Koniec1Click() {
    close();
}

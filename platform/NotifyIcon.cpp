/*
 * Turns add, modify and delete records into calls on one QSystemTrayIcon, and turns the icon's
 * activations into messages dispatched to the window of the record that added it. A single shared
 * state holds the icon, that destination and an optional sink, which takes the requests in the
 * icon's place while set. An add has to come first: without an icon, modify and delete return
 * false, and a second add is refused while one exists.
 */
#include "NotifyIcon.h"

#include "ErrorReport.h"
#include "Form.h"
#include "Image.h"
#include "QtText.h"

#include <QPointer>
#include <QSystemTrayIcon>

#include <memory>

namespace platform {
namespace {

// The program shows at most one icon; its record's window and callback message say where its
// activations go.
struct Destination {
    // Becomes null when the window is destroyed, so a late activation is dropped instead of
    // reaching a dead form.
    QPointer<Form> window;
    std::uint32_t id = 0;
    std::uint32_t callbackMessage = 0;
};

struct TrayState {
    std::unique_ptr<QSystemTrayIcon> icon;
    Destination destination;
    NotifySink sink;
    bool sinkAvailable = true;
};

TrayState& tray() {
    static TrayState state;
    return state;
}

std::intptr_t mouseEventOf(QSystemTrayIcon::ActivationReason reason) {
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        return mouseLeftButtonUp;
    case QSystemTrayIcon::DoubleClick:
        return mouseLeftButtonDoubleClick;
    case QSystemTrayIcon::Context:
        return mouseRightButtonUp;
    case QSystemTrayIcon::MiddleClick:
        return mouseMiddleButtonUp;
    default:
        // Zero tells the activation handler to send nothing.
        return 0;
    }
}

void remember(const NotifyIconData& data) {
    tray().destination = {data.hWnd, data.uID, data.uCallbackMessage};
}

void forget() {
    tray().destination = {};
}

void applyFields(QSystemTrayIcon& icon, const NotifyIconData& data) {
    if ((data.uFlags & notifyIconValid) != 0 && data.hIcon != nullptr) {
        icon.setIcon(data.hIcon->icon());
    }
    if ((data.uFlags & notifyTipValid) != 0) {
        // The view ends at the first zero byte, so the tip must be terminated within its 64 bytes.
        icon.setToolTip(toQString(std::string_view(data.szTip)));
    }
    // An icon without a picture cannot be shown; it appears once a picture arrives.
    if (!icon.icon().isNull() && !icon.isVisible()) {
        icon.show();
    }
}

} // namespace

bool notifyIcon(std::uint32_t request, const NotifyIconData& data) {
    TrayState& state = tray();
    if (state.sink) {
        if (request == notifyDelete) {
            forget();
        } else {
            // With a sink, a modify also replaces the destination; with the real icon only an add
            // sets it.
            remember(data);
        }
        return state.sink(request, data);
    }
    switch (request) {
    case notifyAdd:
        if (state.icon || !QSystemTrayIcon::isSystemTrayAvailable()) {
            return false;
        }
        remember(data);
        state.icon = std::make_unique<QSystemTrayIcon>();
        QObject::connect(state.icon.get(), &QSystemTrayIcon::activated,
                         [](QSystemTrayIcon::ActivationReason reason) {
                             if (const std::intptr_t event = mouseEventOf(reason)) {
                                 deliverIconMessage(tray().destination.id, event);
                             }
                         });
        // An add without a picture still succeeds: the icon exists but stays hidden until a modify
        // brings one.
        applyFields(*state.icon, data);
        return true;
    case notifyModify:
        if (!state.icon) {
            return false;
        }
        applyFields(*state.icon, data);
        return true;
    case notifyDelete:
        if (!state.icon) {
            return false;
        }
        forget();
        state.icon->hide();
        // The activation that asked for the delete may still be running inside the icon.
        state.icon.release()->deleteLater();
        return true;
    default:
        return false;
    }
}

bool notificationAreaAvailable() {
    const TrayState& state = tray();
    return state.sink ? state.sinkAvailable : QSystemTrayIcon::isSystemTrayAvailable();
}

void setNotifySinkForTests(NotifySink sink, bool available) {
    TrayState& state = tray();
    state.sink = std::move(sink);
    state.sinkAvailable = available;
}

void deliverIconMessage(std::uint32_t id, std::intptr_t mouseEvent) {
    // A copy, because the window's handler may delete the icon and so reset the shared destination
    // during the dispatch.
    const Destination destination = tray().destination;
    if (destination.window.isNull() || destination.id != id) {
        return;
    }
    // A right click, for example, arrives as the record's callback message with the icon's id and
    // 517.
    Message message{destination.callbackMessage, id, mouseEvent};
    runReported([&] { destination.window->dispatch(message); });
}

} // namespace platform

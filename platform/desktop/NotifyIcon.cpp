#include "platform/desktop/NotifyIcon.h"

#include "platform/base/QtText.h"
#include "platform/controls/Form.h"
#include "platform/controls/Image.h"
#include "platform/controls/PopupMenu.h"
#include "platform/system/MessageBoxes.h"

#include <QPointer>
#include <QSystemTrayIcon>

#ifdef KVETOLIK_STATUS_NOTIFIER
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#endif

#include <memory>

namespace platform {
namespace {

// The program shows at most one icon; its record's window and callback message say where its
// activations go.
struct Destination {
    QPointer<Form> window;
    std::uint32_t id = 0;
    std::uint32_t callbackMessage = 0;
};

Destination& destination() {
    static Destination remembered;
    return remembered;
}

QPointer<PopupMenu>& iconMenu() {
    static QPointer<PopupMenu> menu;
    return menu;
}

// Whether the icon goes to a StatusNotifierItem host, which draws the icon's menu itself. Qt
// makes that choice once, when it is first asked for a notification area, by the same test;
// so does the program.
bool hostDrawsMenus() {
#ifdef KVETOLIK_STATUS_NOTIFIER
    static const bool draws = [] {
        const QString watcherName = QStringLiteral("org.kde.StatusNotifierWatcher");
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected() || bus.interface() == nullptr ||
            !bus.interface()->isServiceRegistered(watcherName)) {
            return false;
        }
        QDBusInterface watcher(watcherName, QStringLiteral("/StatusNotifierWatcher"), watcherName,
                               bus);
        return watcher.property("IsStatusNotifierHostRegistered").toBool();
    }();
    return draws;
#else
    return false;
#endif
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
        return 0;
    }
}

void applyFields(QSystemTrayIcon& icon, const NotifyIconData& data) {
    // The window asks every tick; the tray host redraws the icon only for a new picture or tip.
    if ((data.uFlags & notifyIconValid) != 0 && data.hIcon != nullptr) {
        const QIcon picture = data.hIcon->icon();
        if (icon.icon().isNull() || icon.icon().cacheKey() != picture.cacheKey()) {
            icon.setIcon(picture);
        }
    }
    if ((data.uFlags & notifyTipValid) != 0) {
        const QString tip = toQString(std::string_view(data.szTip));
        if (tip != icon.toolTip()) {
            icon.setToolTip(tip);
        }
    }
    // An icon without a picture cannot be shown; it appears once a picture arrives.
    if (!icon.icon().isNull() && !icon.isVisible()) {
        icon.show();
    }
}

class SystemNotificationArea final : public NotificationArea {
public:
    bool carryOut(std::uint32_t request, const NotifyIconData& data) override {
        switch (request) {
        case notifyAdd:
            if (icon_ || !QSystemTrayIcon::isSystemTrayAvailable()) {
                return false;
            }
            icon_ = std::make_unique<QSystemTrayIcon>();
            if (hostDrawsMenus() && iconMenu()) {
                icon_->setContextMenu(iconMenu());
            }
            // Queued: an XEmbed tray reports the click from inside the icon's own mouse event,
            // and the window's answer (a menu that runs until chosen from, then a delete that
            // destroys the icon's widget) must not run before that event has returned.
            QObject::connect(
                icon_.get(), &QSystemTrayIcon::activated, icon_.get(),
                [icon = icon_.get()](QSystemTrayIcon::ActivationReason reason) {
                    // Where the host opened the menu, the window must not open it a second
                    // time.
                    if (reason == QSystemTrayIcon::Context && icon->contextMenu() != nullptr) {
                        return;
                    }
                    if (const std::intptr_t event = mouseEventOf(reason)) {
                        deliverIconMessage(destination().id, event);
                    }
                },
                Qt::QueuedConnection);
            applyFields(*icon_, data);
            return true;
        case notifyModify:
            if (!icon_) {
                return false;
            }
            applyFields(*icon_, data);
            return true;
        case notifyDelete:
            if (!icon_) {
                return false;
            }
            icon_->hide();
            // The activation that asked for the delete may still be running inside the icon.
            icon_.release()->deleteLater();
            return true;
        default:
            return false;
        }
    }

    bool available() const override {
        hostDrawsMenus(); // asked at the moment Qt asks
        return QSystemTrayIcon::isSystemTrayAvailable();
    }

private:
    std::unique_ptr<QSystemTrayIcon> icon_;
};

} // namespace

NotificationArea& NotificationArea::system() {
    static SystemNotificationArea area;
    return area;
}

bool notifyIcon(std::uint32_t request, const NotifyIconData& data) {
    const bool accepted = NotificationArea::current().carryOut(request, data);
    if (accepted) {
        destination() = request == notifyDelete
                            ? Destination{}
                            : Destination{data.hWnd, data.uID, data.uCallbackMessage};
    }
    return accepted;
}

bool notificationAreaAvailable() {
    return NotificationArea::current().available();
}

void setNotifyIconMenu(PopupMenu* menu) {
    iconMenu() = menu;
}

void deliverIconMessage(std::uint32_t id, std::intptr_t mouseEvent) {
    const Destination target = destination();
    if (target.window.isNull() || target.id != id) {
        return;
    }
    Message message{target.callbackMessage, id, mouseEvent};
    runReported([&] { target.window->Dispatch(message); });
}

} // namespace platform

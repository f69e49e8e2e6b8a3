/*
 * Sends a message to the desktop's notification service over the session bus, in two steps that
 * never block. show first asks what the service can do; the answer decides whether the body is
 * escaped, and only then does notify send the message. The reply to that brings the id, which is
 * kept with the click handler so that later signals can be matched to the message. An error at
 * either step ends the attempt silently. A build without the session bus has a version that shows
 * nothing.
 */
#include "platform/desktop/DesktopNotification.h"

#if defined(KVETOLIK_SESSION_BUS)
#include "platform/base/QtText.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QGuiApplication>
#include <QPointer>
#include <QStringList>
#include <QVariantMap>
#endif

#include <utility>

namespace platform {
namespace {

#if defined(KVETOLIK_SESSION_BUS)

const QString notifications = QStringLiteral("org.freedesktop.Notifications");
const QString notificationsPath = QStringLiteral("/org/freedesktop/Notifications");
// The action that a click on the message itself invokes.
const QString clickAction = QStringLiteral("default");

// A service that reads the body as markup would take a reminder's own <, > and & for tags.
QString asMarkup(const QString& text) {
    QString escaped;
    escaped.reserve(text.size());
    // One pass over the source text, so the ampersand of an escape just written is not escaped
    // again.
    for (const QChar c : text) {
        if (c == u'&') {
            escaped += QStringLiteral("&amp;");
        } else if (c == u'<') {
            escaped += QStringLiteral("&lt;");
        } else if (c == u'>') {
            escaped += QStringLiteral("&gt;");
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Every call goes out without waiting, so a service that hangs cannot hold up the window; a
// service that is not running but can be started is started by the bus.
class BusNotifications final : public QObject, public DesktopNotifications {
    Q_OBJECT
public:
    explicit BusNotifications(QObject* parent) : QObject(parent) {}

    void show(const std::string& heading, const std::string& text,
              std::function<void()> onClick) override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        // Without a bus the message is dropped and onClick never runs.
        if (!bus.isConnected()) {
            return;
        }
        // Before the message goes out, so that a quick click or close is not missed.
        listen(bus);
        const QDBusMessage ask = QDBusMessage::createMethodCall(
            notifications, notificationsPath, notifications, QStringLiteral("GetCapabilities"));
        // The watcher is a child of this object, which is also the context of the connection: if
        // the object goes first, the answer is no longer handled.
        auto* asked = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
        // The lambda holds its own converted copies, because show has returned, and the caller's
        // strings may be gone, by the time the answer comes.
        connect(asked, &QDBusPendingCallWatcher::finished, this,
                [this, heading = toQString(heading), text = toQString(text),
                 onClick = std::move(onClick)](QDBusPendingCallWatcher* answered) mutable {
                    answered->deleteLater();
                    const QDBusPendingReply<QStringList> capabilities = *answered;
                    if (capabilities.isError()) {
                        return;
                    }
                    const bool markup =
                        capabilities.value().contains(QStringLiteral("body-markup"));
                    // Only the body is escaped; the heading goes out as it is.
                    notify(heading, markup ? asMarkup(text) : text, std::move(onClick));
                });
    }

private slots:
    void actionInvoked(uint id, const QString& action) {
        // The signals tell of other programs' messages too, so the id must match. 0 stands for no
        // message showing and must not match a signal that carries 0.
        if (id != shownId_ || id == 0 || action != clickAction || !onClick_) {
            return;
        }
        // A copy, because the handler may run an event loop in which notificationClosed empties
        // onClick_ while it is still being called.
        const std::function<void()> onClick = onClick_;
        onClick();
    }

    void notificationClosed(uint id, uint /*reason*/) {
        // The closing of any other message leaves the present id and handler alone.
        if (id == shownId_) {
            shownId_ = 0;
            onClick_ = {};
        }
    }

private:
    void notify(const QString& heading, const QString& body, std::function<void()> onClick) {
        QDBusConnection bus = QDBusConnection::sessionBus();
        QDBusMessage call = QDBusMessage::createMethodCall(notifications, notificationsPath,
                                                           notifications, QStringLiteral("Notify"));
        QVariantMap hints;
        if (const QString entry = QGuiApplication::desktopFileName(); !entry.isEmpty()) {
            hints.insert(QStringLiteral("desktop-entry"), entry);
        }
        // The service expects a byte here; a plain int would travel as a different type.
        hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar{1}));
        // Actions go in pairs, the key that comes back in the signal and then the label to show.
        const QStringList actions{clickAction, QStringLiteral("Obnoviť")};
        const QString icon = QGuiApplication::desktopFileName();
        // The order is fixed by the service's Notify call. shownId_ names the message to replace,
        // with 0 asking for a new one, and -1 leaves the display time to the service.
        call << heading << shownId_ << icon << heading << body << actions << hints << -1;
        auto* sent = new QDBusPendingCallWatcher(bus.asyncCall(call), this);
        connect(sent, &QDBusPendingCallWatcher::finished, this,
                [this, onClick = std::move(onClick)](QDBusPendingCallWatcher* answered) mutable {
                    answered->deleteLater();
                    const QDBusPendingReply<uint> id = *answered;
                    // On an error the previous id and handler stay as they were.
                    if (!id.isError()) {
                        shownId_ = id.value();
                        onClick_ = std::move(onClick);
                    }
                });
    }

    // Called on every show, but does nothing once both signals are connected; until then the next
    // show tries again.
    void listen(QDBusConnection& bus) {
        if (listening_) {
            return;
        }
        // Only the service's own signals: another program cannot click for the user.
        listening_ = bus.connect(notifications, notificationsPath, notifications,
                                 QStringLiteral("ActionInvoked"), this,
                                 SLOT(actionInvoked(uint, QString))) &&
                     bus.connect(notifications, notificationsPath, notifications,
                                 QStringLiteral("NotificationClosed"), this,
                                 SLOT(notificationClosed(uint, uint)));
    }

    bool listening_ = false;
    // The message that shows now, which the next one replaces, and what its click does.
    uint shownId_ = 0;
    // Belongs to shownId_: the reply sets both and the close signal clears both.
    std::function<void()> onClick_;
};

#else

class BusNotifications final : public DesktopNotifications {
public:
    void show(const std::string&, const std::string&, std::function<void()>) override {}
};

#endif

} // namespace

DesktopNotifications& DesktopNotifications::system() {
#if defined(KVETOLIK_SESSION_BUS)
    // Owned by the application object, so it goes with the bus connection it listens on.
    static QPointer<BusNotifications> service;
    // The pointer turns null when the application object deletes the service, so a later call
    // makes a new one rather than using a dead object.
    if (service.isNull()) {
        service = new BusNotifications(QCoreApplication::instance());
    }
    return *service;
#else
    static BusNotifications none;
    return none;
#endif
}

void showDesktopNotification(const std::string& heading, const std::string& text,
                             std::function<void()> onClick) {
    DesktopNotifications::current().show(heading, text, std::move(onClick));
}

} // namespace platform

#if defined(KVETOLIK_SESSION_BUS)
#include "DesktopNotification.moc"
#endif

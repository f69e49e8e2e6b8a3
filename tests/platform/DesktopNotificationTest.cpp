/*
 * Checks desktop notifications from end to end over D-Bus, against a service played by the test
 * itself. A message goes out through showDesktopNotification(), crosses a private bus and is
 * recorded by the service's Notify slot; clicks and closings travel back as signals and, where
 * they count, raise clicks_. Both sides live in one thread, so nothing arrives unless the event
 * loop runs: waitFor() runs it until something expected has happened, settle() for a fixed time
 * when nothing should. The bus has to run and the service has to be registered before a message
 * can reach it, so the tests assert both.
 */
#include "platform/desktop/DesktopNotification.h"

#include "data/Text.h"
#include "tests/support/PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

const QString serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString servicePath = QStringLiteral("/org/freedesktop/Notifications");

// A notification service on a connection of its own that keeps what it is sent, and whose user
// clicks and closes what it shows.
class RecordedNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    // The fields stand in the order of Notify's arguments, which fill them by position.
    struct Received {
        QString appName;
        uint replacesId;
        QString icon;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int timeout;
    };

    explicit RecordedNotificationService(QStringList capabilities)
        : capabilities_(std::move(capabilities)),
          bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                             QStringLiteral("notification-service"))) {
        // The object is registered before the name, so whoever finds the name on the bus finds the
        // object behind it. Exporting the signals is what sends an emitted signal out on the bus.
        // If either step fails, registered() returns false.
        registered_ = bus_.registerObject(servicePath, this,
                                          QDBusConnection::ExportAllSlots |
                                              QDBusConnection::ExportAllSignals) &&
                      bus_.registerService(serviceName);
    }
    ~RecordedNotificationService() override {
        bus_.unregisterService(serviceName);
        bus_.unregisterObject(servicePath);
        // Qt keeps connections by name and hands out the existing one when a name is used again.
        // Dropping it lets the next test's service connect to that test's own bus.
        QDBusConnection::disconnectFromBus(QStringLiteral("notification-service"));
    }

    bool registered() const { return registered_; }
    // The default action is the one that stands for a click on the message itself; other names
    // stand for its buttons.
    void click(uint id, const QString& action = QStringLiteral("default")) {
        emit ActionInvoked(id, action);
    }
    // In the notification protocol reason 2 means that the user dismissed the message.
    void close(uint id) { emit NotificationClosed(id, 2); }

    std::vector<Received> received;

public slots:
    // Qt derives the D-Bus method from the slot, so its name, the argument types and their order
    // have to match the notification interface.
    uint Notify(const QString& appName, uint replacesId, const QString& icon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int timeout) {
        received.push_back({appName, replacesId, icon, summary, body, actions, hints, timeout});
        // A message that replaces another keeps that one's id, and a new one takes the next
        // number.
        return replacesId != 0 ? replacesId : ++lastId_;
    }
    QStringList GetCapabilities() { return capabilities_; }
    void CloseNotification(uint id) { close(id); }

signals:
    void ActionInvoked(uint id, const QString& action);
    void NotificationClosed(uint id, uint reason);

private:
    QStringList capabilities_;
    QDBusConnection bus_;
    bool registered_ = false;
    // Counted up before use, so the first message of each service gets id 41, the number that the
    // tests click and close.
    uint lastId_ = 40;
};

// Runs the event loop until the condition holds or a generous time has passed.
bool waitFor(const std::function<bool()>& condition) {
    const QDeadlineTimer deadline(10000);
    while (!condition() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Asked once more after the loop, so a condition that came true in the last round of events
    // still counts.
    return condition();
}

// Runs the event loop long enough for a call or signal on the private bus to arrive, when the
// test expects that nothing arrives.
void settle() {
    const QDeadlineTimer deadline(300);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

class DesktopNotification : public ::testing::Test {
protected:
    // The desktop file name is where the expected icon and the desktop-entry hint of a message
    // come from.
    DesktopNotification() { QGuiApplication::setDesktopFileName(QStringLiteral("kvetolik")); }

    void show(const char* utf8Text) {
        platform::showDesktopNotification(text::fromUtf8("Kvetolík"), text::fromUtf8(utf8Text),
                                          [this] { ++clicks_; });
    }

    // Each test gets a new fixture and with it a new bus, so no service or message is left over
    // from the test before.
    PrivateSessionBus bus_;
    int clicks_ = 0;
};

TEST_F(DesktopNotification, TheServiceGetsTheMessageAndItsClickComesBack) {
    ASSERT_TRUE(bus_.running());
    // This service does not announce body-markup, so the "&" and the angle brackets in the message
    // have to arrive unchanged.
    RecordedNotificationService service({QStringLiteral("actions"), QStringLiteral("body")});
    ASSERT_TRUE(service.registered());

    show("Dnes: Auto & <Banka>");
    ASSERT_TRUE(waitFor([&] { return service.received.size() == 1; }));
    const auto& first = service.received[0];
    EXPECT_EQ(first.appName, QStringLiteral("Kvetolík"));
    EXPECT_EQ(first.summary, QStringLiteral("Kvetolík"));
    EXPECT_EQ(first.body, QStringLiteral("Dnes: Auto & <Banka>")); // no markup: as it is
    // Zero means that no earlier message is replaced.
    EXPECT_EQ(first.replacesId, 0u);
    EXPECT_EQ(first.icon, QStringLiteral("kvetolik"));
    EXPECT_EQ(first.hints.value(QStringLiteral("desktop-entry")).toString(),
              QStringLiteral("kvetolik"));
    // Actions come in pairs of a key and a label, so one action takes two entries.
    ASSERT_GE(first.actions.size(), 2);
    EXPECT_EQ(first.actions[0], QStringLiteral("default"));
    EXPECT_EQ(first.timeout, -1);

    // Only a click on the message itself, on the message shown, brings the window.
    service.click(41, QStringLiteral("other"));
    service.click(7);
    settle();
    EXPECT_EQ(clicks_, 0);
    service.click(41);
    ASSERT_TRUE(waitFor([&] { return clicks_ == 1; }));

    // The next message takes the place of the one shown; after the user closed that, it is new.
    show("Dnes: Cesta");
    ASSERT_TRUE(waitFor([&] { return service.received.size() == 2; }));
    // The service gives the replacing message the same id, so the 41 closed and clicked below is
    // this second message.
    EXPECT_EQ(service.received[1].replacesId, 41u);
    service.close(41);
    // The closing has to arrive before the click is sent and the next message is shown, as both
    // depend on it.
    settle();
    service.click(41);
    settle();
    EXPECT_EQ(clicks_, 1) << "a closed message cannot be clicked";
    show("Dnes: Daň");
    ASSERT_TRUE(waitFor([&] { return service.received.size() == 3; }));
    // After the closing there is nothing left to replace, so the third message is sent as a new
    // one.
    EXPECT_EQ(service.received[2].replacesId, 0u);
}

TEST_F(DesktopNotification, AServiceThatReadsMarkupGetsTheTextEscaped) {
    ASSERT_TRUE(bus_.running());
    RecordedNotificationService service({QStringLiteral("body"), QStringLiteral("body-markup")});
    ASSERT_TRUE(service.registered());
    // With body-markup announced, the same kind of text would be read as tags. Escaped, "<b>" is
    // shown as the letters that the user wrote.
    show("Dnes: Auto & <b>Banka</b>");
    ASSERT_TRUE(waitFor([&] { return service.received.size() == 1; }));
    EXPECT_EQ(service.received[0].body,
              QStringLiteral("Dnes: Auto &amp; &lt;b&gt;Banka&lt;/b&gt;"));
}

// Another program on the bus sends the service's signal in its own name: the window stays put.
TEST_F(DesktopNotification, AClickFromAnotherProgramIsNotTheUsers) {
    ASSERT_TRUE(bus_.running());
    RecordedNotificationService service({QStringLiteral("actions")});
    ASSERT_TRUE(service.registered());
    show("Dnes: Auto");
    ASSERT_TRUE(waitFor([&] { return service.received.size() == 1; }));

    // A connection with a name of its own counts as another program on the bus, with its own
    // sender address.
    QDBusConnection stranger =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stranger"));
    QDBusMessage forged =
        QDBusMessage::createSignal(servicePath, serviceName, QStringLiteral("ActionInvoked"));
    // Path, interface, signal, id and action all equal those of a real click on the message shown,
    // so the sender is the one thing that tells them apart. The 41 has to be unsigned to match the
    // type of the signal's argument.
    forged << 41u << QStringLiteral("default");
    ASSERT_TRUE(stranger.send(forged));
    settle();
    EXPECT_EQ(clicks_, 0);
    QDBusConnection::disconnectFromBus(QStringLiteral("stranger"));
}

// Without a service the message goes nowhere, and a service that comes later gets the next.
TEST_F(DesktopNotification, WithoutAServiceNothingShowsAndALaterServiceGetsTheNext) {
    ASSERT_TRUE(bus_.running());
    show("Dnes: Auto");
    // Gives the first message time to fail while no service is there. Without this wait the
    // service below could appear early enough to receive it.
    settle();
    RecordedNotificationService service({QStringLiteral("actions")});
    ASSERT_TRUE(service.registered());
    // A message that was held back would arrive during this wait, so the empty record shows that
    // it was dropped and not queued.
    settle();
    EXPECT_TRUE(service.received.empty());
    show("Dnes: Banka");
    ASSERT_TRUE(waitFor([&] { return service.received.size() == 1; }));
    EXPECT_EQ(service.received[0].body, QStringLiteral("Dnes: Banka"));
    // The first message was not shown and got no id, so the second has nothing to replace.
    EXPECT_EQ(service.received[0].replacesId, 0u);
}

} // namespace

#include "DesktopNotificationTest.moc"

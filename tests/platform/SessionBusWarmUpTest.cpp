#include "SessionBusWarmUp.h"

#include "PrivateSessionBus.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDeadlineTimer>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

qsizetype uniqueNames(const QDBusConnection& bus) {
    const QStringList names = bus.interface()->registeredServiceNames().value();
    return std::count_if(names.begin(), names.end(),
                         [](const QString& name) { return name.startsWith(u':'); });
}

} // namespace

// The connection made beside the window's build is the one the GUI thread gets afterwards, not
// a second one; and a watch made on the GUI thread over it, as the accessibility bridge makes
// one, reports to the GUI thread once its events are processed.
TEST(SessionBusWarmUpTest, TheGuiThreadTakesOverTheConnectionAndItsSignalsReachIt) {
    PrivateSessionBus privateBus;
    if (!privateBus.running()) {
        GTEST_SKIP() << "no dbus-daemon to run a private session bus";
    }
    { platform::SessionBusWarmUp warmUp; }

    QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(bus.isConnected());
    EXPECT_EQ(uniqueNames(bus), 1);

    const QString service = QStringLiteral("org.example.kvetolik.Probe");
    QDBusServiceWatcher watcher(service, bus, QDBusServiceWatcher::WatchForRegistration);
    QThread* reportedOn = nullptr;
    QObject::connect(&watcher, &QDBusServiceWatcher::serviceRegistered,
                     [&reportedOn] { reportedOn = QThread::currentThread(); });
    // The watch reaches the bus before the name does: a call over the same connection returns
    // after the bus has taken what was sent before it.
    EXPECT_FALSE(bus.interface()->isServiceRegistered(service).value());

    QDBusConnection other =
        QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("other"));
    ASSERT_TRUE(other.isConnected());
    EXPECT_EQ(uniqueNames(bus), 2);
    ASSERT_TRUE(other.registerService(service));

    const QDeadlineTimer deadline(10000);
    while (reportedOn == nullptr && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(reportedOn, QCoreApplication::instance()->thread());
    other.unregisterService(service);
    QDBusConnection::disconnectFromBus(QStringLiteral("other"));
}

// Where no session bus answers, the warm-up ends at once and the start goes on without one,
// as it did when Qt's bridge found none.
TEST(SessionBusWarmUpTest, WithoutABusItEndsAndLeavesNoConnection) {
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kvetolik-test-bus");
    { platform::SessionBusWarmUp warmUp; }
    EXPECT_FALSE(QDBusConnection::sessionBus().isConnected());
}

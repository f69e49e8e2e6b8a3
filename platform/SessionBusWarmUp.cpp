/*
 * Gives the side-work member a function that opens the session bus, or an empty one where
 * KVETOLIK_SESSION_BUS is undefined.
 */
#include "SessionBusWarmUp.h"

#if defined(KVETOLIK_SESSION_BUS)
#include <QDBusConnection>
#endif

namespace platform {
namespace {

std::function<void()> connection() {
#if defined(KVETOLIK_SESSION_BUS)
    return [] { QDBusConnection::sessionBus(); };
#else
    return {};
#endif
}

} // namespace

SessionBusWarmUp::SessionBusWarmUp() : connector_(connection()) {}

} // namespace platform

#pragma once

#include "SideWork.h"

namespace platform {

// Connects to the desktop's session bus on a thread of its own while the window is built. Qt's
// accessibility bridge connects to it when the first control asks whether a screen reader
// listens, early in the window's build, and the GUI thread waited for the bus's answer there.
// Made beside, the connection is the one that Qt, the bridge and the notification area's icon
// all take afterwards; it delivers to the GUI thread's objects as one made there would, once the
// event loop runs. Make it after the application object, which Qt's connections expect, and
// destroy it before that object ends: destroyed, it waits for the connection. Does nothing where
// Qt has no D-Bus.
class SessionBusWarmUp {
public:
    SessionBusWarmUp();

private:
    SideWork connector_;
};

} // namespace platform

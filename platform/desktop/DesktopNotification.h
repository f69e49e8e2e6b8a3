#pragma once

// A message that the desktop shows beside the running programs, for the user to read or click
// later, through the desktop's notification service (org.freedesktop.Notifications on the
// session bus). Tests stand in one that records the messages.

#include "platform/base/Seam.h"

#include <functional>
#include <string>

namespace platform {

class DesktopNotifications : public Seam<DesktopNotifications> {
public:
    virtual ~DesktopNotifications() = default;
    // Shows the text under the heading (the program's name), in place of the program's previous
    // message if that still shows; both in Windows-1250. A click on the message runs onClick on
    // the GUI thread. Where no notification service answers, nothing shows and nothing is
    // reported: the message only adds to what the window shows.
    virtual void show(const std::string& heading, const std::string& text,
                      std::function<void()> onClick) = 0;

private:
    friend class Seam<DesktopNotifications>;
    static DesktopNotifications& system();
};

void showDesktopNotification(const std::string& heading, const std::string& text,
                             std::function<void()> onClick);

} // namespace platform

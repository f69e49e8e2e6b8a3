#pragma once

// The notification area, driven by request records: add an icon, modify its picture and tip,
// delete it. Activations of the icon come back to the record's window as a callback message
// whose second parameter names the mouse event.

#include "platform/base/Seam.h"

#include <cstdint>

namespace platform {

class Form;
class Image;
class PopupMenu;

using IconHandle = const Image*;

enum NotifyRequest : std::uint32_t { notifyAdd = 0, notifyModify = 1, notifyDelete = 2 };

// Flags of the record: which of its fields carry a value.
inline constexpr std::uint32_t notifyMessageValid = 1;
inline constexpr std::uint32_t notifyIconValid = 2;
inline constexpr std::uint32_t notifyTipValid = 4;

// The mouse events the callback message reports.
inline constexpr std::intptr_t mouseLeftButtonUp = 514;
inline constexpr std::intptr_t mouseLeftButtonDoubleClick = 515;
inline constexpr std::intptr_t mouseRightButtonUp = 517;
inline constexpr std::intptr_t mouseMiddleButtonUp = 520;

struct NotifyIconData {
    std::uint32_t cbSize = 0;
    Form* hWnd = nullptr;
    std::uint32_t uID = 0;
    std::uint32_t uFlags = 0;
    std::uint32_t uCallbackMessage = 0;
    IconHandle hIcon = nullptr;
    char szTip[64] = {}; // Windows-1250, zero-terminated
};

// The host's notification area; tests stand in one that records the requests.
class NotificationArea : public Seam<NotificationArea> {
public:
    virtual ~NotificationArea() = default;
    // Carries out a request; whether the area accepted it. Modify and delete fail when the
    // icon is not there; add fails when there is no notification area or the icon is there.
    virtual bool carryOut(std::uint32_t request, const NotifyIconData& data) = 0;
    virtual bool available() const = 0;

private:
    friend class Seam<NotificationArea>;
    static NotificationArea& system();
};

// Carries out a request; returns whether the notification area accepted it. An accepted
// request also tells deliverIconMessage where the icon's activations go.
bool notifyIcon(std::uint32_t request, const NotifyIconData& data);

bool notificationAreaAvailable();

// The icon's menu, for the hosts that draw it themselves. The StatusNotifierItem hosts of
// today's desktops (KDE Plasma, GNOME with its AppIndicator extension, most panels) read the
// menu over D-Bus and open it on a right click without reporting the click; an XEmbed tray
// reports the click, and the window opens the menu at the cursor.
void setNotifyIconMenu(PopupMenu* menu);

// Delivers an activation of the icon to its window as the callback message would; the real
// icon calls it, and so may tests.
void deliverIconMessage(std::uint32_t id, std::intptr_t mouseEvent);

} // namespace platform

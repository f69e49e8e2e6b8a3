#pragma once

// The notification area, driven by request records: add an icon, modify its picture and tip,
// delete it. Activations of the icon come back to the record's window as a callback message
// whose second parameter names the mouse event.

#include <cstdint>
#include <functional>

namespace platform {

class Form;
class Image;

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

// Carries out a request; returns whether the notification area accepted it. Modify and delete
// fail when the icon is not there; add fails when the host has no notification area.
bool notifyIcon(std::uint32_t request, const NotifyIconData& data);

bool notificationAreaAvailable();

// While set, requests go to the sink instead of the host, and the sink's answer is returned;
// notificationAreaAvailable() then answers `available`. Tests use it to see the records sent.
using NotifySink = std::function<bool(std::uint32_t request, const NotifyIconData& data)>;
void setNotifySinkForTests(NotifySink sink, bool available = true);

// Delivers an activation of the icon to its window as the callback message would; the real
// icon calls it, and so may tests.
void deliverIconMessage(std::uint32_t id, std::intptr_t mouseEvent);

} // namespace platform

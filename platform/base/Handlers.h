#pragma once

#include <functional>
#include <string_view>

namespace platform {

// A handler together with its name. Modes re-point a control's mouse-move slot from one of the
// window's named handlers to another, and tests ask which one a control holds.
struct NamedHandler {
    std::string_view name; // always a string literal
    std::function<void()> call;

    explicit operator bool() const { return static_cast<bool>(call); }
};

enum class MouseButton { left, right, middle };

// Key codes handed to key-down handlers: the numbers of the Windows virtual keys, so handlers
// read as the window's users know the keys.
namespace keys {
inline constexpr int back = 8;
inline constexpr int tab = 9;
inline constexpr int enter = 13;
inline constexpr int escape = 27;
inline constexpr int shift = 16;
inline constexpr int control = 17;
inline constexpr int alt = 18;
inline constexpr int space = 32;
inline constexpr int pageUp = 33;
inline constexpr int pageDown = 34;
inline constexpr int end = 35;
inline constexpr int home = 36;
inline constexpr int left = 37;
inline constexpr int up = 38;
inline constexpr int right = 39;
inline constexpr int down = 40;
inline constexpr int insert = 45;
inline constexpr int del = 46;
inline constexpr int f1 = 112; // F2 to F12 follow
} // namespace keys

using ClickHandler = std::function<void()>;
// The handler may set the key to 0 to swallow it.
using KeyHandler = std::function<void(int& key)>;
using MouseButtonHandler = std::function<void(MouseButton)>;

} // namespace platform

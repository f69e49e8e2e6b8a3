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

using ClickHandler = std::function<void()>;
// The handler may set the key to 0 to swallow it.
using KeyHandler = std::function<void(int& key)>;
using MouseButtonHandler = std::function<void(MouseButton)>;

} // namespace platform

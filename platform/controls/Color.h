#pragma once

#include <cstdint>

namespace platform {

// A colour as 0xRRGGBB, the way the window's design values give them.
using Color = std::uint32_t;

namespace colors {
inline constexpr Color black = 0x000000;
inline constexpr Color white = 0xFFFFFF;
inline constexpr Color yellow = 0xFFFF00;
inline constexpr Color lime = 0x00FF00;
inline constexpr Color green = 0x008000;
inline constexpr Color red = 0xFF0000;
inline constexpr Color silver = 0xC0C0C0;
inline constexpr Color teal = 0x008080;
inline constexpr Color orange = 0xFF8000;
inline constexpr Color lightBlue = 0x8080FF;
} // namespace colors

} // namespace platform

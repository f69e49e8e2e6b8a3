#pragma once

#include <optional>

namespace platform {

struct ScreenPoint {
    int x;
    int y;
};

// The platform's default beep. Tests count beeps instead of hearing them.
void beep();
int beepsForTests();

// The mouse cursor's screen position, or nothing when it cannot be read.
std::optional<ScreenPoint> cursorPosition();

} // namespace platform

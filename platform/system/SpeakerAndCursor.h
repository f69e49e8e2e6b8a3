#pragma once

#include "platform/base/Seam.h"

#include <optional>

namespace platform {

struct ScreenPoint {
    int x;
    int y;
};

// The loudspeaker; tests stand in one that counts the beeps.
class Speaker : public Seam<Speaker> {
public:
    virtual ~Speaker() = default;
    virtual void beep() = 0;

private:
    friend class Seam<Speaker>;
    static Speaker& system();
};

// The platform's default beep.
void beep();

// The mouse cursor's screen position, or nothing when it cannot be read.
std::optional<ScreenPoint> cursorPosition();

} // namespace platform

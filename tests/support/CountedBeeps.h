#pragma once

#include "platform/system/SpeakerAndCursor.h"
#include "tests/support/StandIn.h"

// A loudspeaker that counts the beeps instead of sounding them.
class CountedBeeps final : public StandIn<platform::Speaker> {
public:
    void beep() override { ++count; }

    int count = 0;
};

#pragma once

#include "data/Text.h"
#include "platform/system/MessageBoxes.h"
#include "tests/support/StandIn.h"

#include <string>
#include <vector>

// Message boxes that are not shown: their texts are kept, in UTF-8, for the test to read.
class RecordedMessages final : public StandIn<platform::MessageBoxes> {
public:
    void show(std::string_view windows1250Text, Kind) override {
        texts.push_back(text::toUtf8(windows1250Text));
    }

    std::vector<std::string> texts;
};

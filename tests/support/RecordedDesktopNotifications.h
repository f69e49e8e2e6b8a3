#pragma once

#include "data/Text.h"
#include "platform/desktop/DesktopNotification.h"
#include "tests/support/StandIn.h"

#include <functional>
#include <string>
#include <vector>

// A desktop that keeps every message sent to it, and whose user can click the last one.
class RecordedDesktopNotifications final : public StandIn<platform::DesktopNotifications> {
public:
    struct Message {
        std::string heading; // UTF-8
        std::string text;    // UTF-8
        std::function<void()> onClick;
    };

    void show(const std::string& heading, const std::string& text,
              std::function<void()> onClick) override {
        messages.push_back({text::toUtf8(heading), text::toUtf8(text), std::move(onClick)});
    }

    void clickLast() const {
        if (!messages.empty() && messages.back().onClick) {
            messages.back().onClick();
        }
    }

    std::vector<Message> messages;
};

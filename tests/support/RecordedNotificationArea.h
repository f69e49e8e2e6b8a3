#pragma once

#include "data/Text.h"
#include "platform/desktop/NotifyIcon.h"
#include "tests/support/StandIn.h"

#include <cstdint>
#include <string>
#include <vector>

// A notification area that keeps every request sent to it and answers as the host would: an
// add puts the icon there (unless refused), modify and delete succeed only while it is there.
class RecordedNotificationArea final : public StandIn<platform::NotificationArea> {
public:
    struct Request {
        std::uint32_t request;
        platform::NotifyIconData data;
        std::string tip() const { return text::toUtf8(data.szTip); }
    };

    bool carryOut(std::uint32_t request, const platform::NotifyIconData& data) override {
        requests.push_back({request, data});
        if (request == platform::notifyAdd) {
            iconShown_ = acceptsAdd;
            return acceptsAdd;
        }
        const bool had = iconShown_;
        if (request == platform::notifyDelete) {
            iconShown_ = false;
        }
        return had;
    }
    bool available() const override { return isAvailable; }

    std::vector<Request> requests;
    // What the host says: whether there is a notification area, and whether it takes the icon.
    bool isAvailable = true;
    bool acceptsAdd = true;

private:
    bool iconShown_ = false;
};

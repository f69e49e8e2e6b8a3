#pragma once

#include "Clock.h"
#include "StandIn.h"

// A clock that says what the test set.
class ManualClock final : public StandIn<platform::Clock> {
public:
    ManualClock(CalendarDate day, platform::TimeOfDay time) : day_(day), time_(time) {}
    CalendarDate today() const override { return day_; }
    platform::TimeOfDay now() const override { return time_; }

    void set(CalendarDate day, platform::TimeOfDay time) {
        day_ = day;
        time_ = time;
    }
    void setTime(platform::TimeOfDay time) { time_ = time; }

private:
    CalendarDate day_;
    platform::TimeOfDay time_;
};

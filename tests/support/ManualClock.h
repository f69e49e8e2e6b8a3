#pragma once

#include "platform/system/Clock.h"
#include "tests/support/StandIn.h"

// A clock that says what the test set.
class ManualClock final : public StandIn<platform::Clock> {
public:
    ManualClock(CalendarDate day, platform::TimeOfDay time) : day_(day), time_(time) {}
    CalendarDate today() const override {
        if (readingsBeforeMidnight_ > 0 && --readingsBeforeMidnight_ == 0) {
            day_ = nextDay_;
        }
        return day_;
    }
    platform::TimeOfDay now() const override { return time_; }

    void set(CalendarDate day, platform::TimeOfDay time) {
        day_ = day;
        time_ = time;
    }
    void setTime(platform::TimeOfDay time) { time_ = time; }
    // The day ends while the program runs: from the reading after the next readings ones on,
    // today() says next.
    void passMidnightAfter(int readings, CalendarDate next) {
        readingsBeforeMidnight_ = readings + 1;
        nextDay_ = next;
    }

private:
    mutable CalendarDate day_;
    mutable int readingsBeforeMidnight_ = 0;
    CalendarDate nextDay_{};
    platform::TimeOfDay time_;
};

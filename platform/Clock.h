#pragma once

#include "Calendar.h"

#include <string>

namespace platform {

struct TimeOfDay {
    int hours;
    int minutes;
    int seconds;
    int hundredths;
};

// The system clock. The program asks it for today and the time of day; tests install a clock
// they set (ManualClock), and the end-to-end tests fake the system's own.
class Clock {
public:
    virtual ~Clock() = default;
    virtual CalendarDate today() const = 0;
    virtual TimeOfDay now() const = 0;
};

class SystemClock final : public Clock {
public:
    CalendarDate today() const override;
    TimeOfDay now() const override;
};

class ManualClock final : public Clock {
public:
    ManualClock(CalendarDate day, TimeOfDay time) : day_(day), time_(time) {}
    CalendarDate today() const override { return day_; }
    TimeOfDay now() const override { return time_; }
    void set(CalendarDate day, TimeOfDay time) {
        day_ = day;
        time_ = time;
    }
    void setTime(TimeOfDay time) { time_ = time; }

private:
    CalendarDate day_;
    TimeOfDay time_;
};

// The clock in use; the system clock unless a test installed another. Passing nullptr puts the
// system clock back.
Clock& clock();
void setClock(Clock* clock);

// The system's short date format: two-digit day and month, four-digit year ("05.03.2004").
std::string shortDateText(CalendarDate day);
// The system's long time format: hours without a leading zero ("9:05:07").
std::string longTimeText(TimeOfDay time);

} // namespace platform

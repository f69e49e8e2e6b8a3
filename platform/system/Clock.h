#pragma once

#include "data/Calendar.h"
#include "platform/base/Seam.h"

#include <string>

namespace platform {

struct TimeOfDay {
    int hours;
    int minutes;
    int seconds;
    int hundredths;
};

// The clock: today and the time of day. Window tests stand in a clock they set; the end-to-end
// tests fake the system's own.
class Clock : public Seam<Clock> {
public:
    virtual ~Clock() = default;
    virtual CalendarDate today() const = 0;
    virtual TimeOfDay now() const = 0;

private:
    friend class Seam<Clock>;
    static Clock& system();
};

// The system's short date format: two-digit day and month, four-digit year ("05.03.2004").
std::string shortDateText(CalendarDate day);
// The system's long time format: hours without a leading zero ("9:05:07").
std::string longTimeText(TimeOfDay time);

} // namespace platform

#include "platform/system/Clock.h"

#include <QDate>
#include <QTime>

#include <cstdio>

namespace platform {
namespace {

// Read through Qt from the C library's local time, so that a faked system time reaches the
// program as well.
class SystemClock final : public Clock {
public:
    CalendarDate today() const override {
        const QDate date = QDate::currentDate();
        return {date.year(), date.month(), date.day()};
    }
    TimeOfDay now() const override {
        const QTime time = QTime::currentTime();
        return {time.hour(), time.minute(), time.second(), time.msec() / 10};
    }
};

} // namespace

Clock& Clock::system() {
    static SystemClock clock;
    return clock;
}

std::string shortDateText(CalendarDate day) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d", day.day, day.month, day.year);
    return text;
}

std::string longTimeText(TimeOfDay time) {
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", time.hours, time.minutes, time.seconds);
    return text;
}

} // namespace platform

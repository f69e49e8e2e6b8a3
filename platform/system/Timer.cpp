#include "platform/system/Timer.h"

#include "platform/system/MessageBoxes.h"

namespace platform {

Timer::Timer(QObject* parent) : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, &Timer::tick);
    restart();
}

void Timer::setInterval(int milliseconds) {
    interval_ = milliseconds < 0 ? 0 : milliseconds;
    restart();
}

int Timer::interval() const {
    return interval_;
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

bool Timer::enabled() const {
    return enabled_;
}

void Timer::tick() {
    runReportedAtOnce(onTimer);
}

// A new interval counts from now, also when it is set inside a tick.
void Timer::restart() {
    if (enabled_ && interval_ > 0) {
        timer_.start(interval_);
    } else {
        timer_.stop();
    }
}

} // namespace platform

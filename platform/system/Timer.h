#pragma once

#include "platform/base/Handlers.h"

#include <QObject>
#include <QTimer>

namespace platform {

// The window's one timer: enabled, at 1000 ms, from its creation. onTimer runs through the error
// report; the interval may be changed from inside the tick. An interval of 0 stops the ticks.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent = nullptr);

    void setInterval(int milliseconds);
    int interval() const;
    void setEnabled(bool enabled);
    bool enabled() const;

    // Runs the handler once, as a tick would; tests drive the window this way.
    void tick();

    ClickHandler onTimer;

private:
    void restart();

    QTimer timer_;
    int interval_ = 1000;
    bool enabled_ = true;
};

} // namespace platform

#pragma once

#include "Handlers.h"

#include <QObject>
#include <QTimer>

namespace platform {

// The window's one timer. onTimer runs through the error report; the interval may be changed
// from inside the tick.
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
    QTimer timer_;
};

} // namespace platform

#pragma once

#include "platform/base/Seam.h"

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Message boxes; tests stand in boxes that record the texts.
class MessageBoxes : public Seam<MessageBoxes> {
public:
    enum class Kind { message, error };

    virtual ~MessageBoxes() = default;
    // Shows a Windows-1250 text; modal, returns when the user closes the box.
    virtual void show(std::string_view windows1250Text, Kind kind) = 0;

private:
    friend class Seam<MessageBoxes>;
    static MessageBoxes& system();
};

// A message box with a Windows-1250 text.
void showMessage(std::string_view windows1250Text);

// The general error report: runs a handler, and when an exception leaves it, shows the
// exception's text in a message box; the program then goes on with the state the handler left.
// Every event the controls deliver runs through here.
void runReported(const std::function<void()>& handler);

// Runs before every handler that runReported runs, until it is set empty: the window's start puts
// there the end of the work it left running beside its first paint. When it throws, that failure
// is reported and the handler does not run.
void setBeforeEveryHandler(std::function<void()> first);
// runReported for a handler that does not wait for that work: the timer's tick, which comes before
// the first paint, and waits itself where it needs what the work makes, and the mouse-move
// handlers, which only show help and strips.
void runReportedAtOnce(const std::function<void()>& handler);

} // namespace platform

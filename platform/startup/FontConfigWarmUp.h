#pragma once

#include "data/SideWork.h"

namespace platform {

// Reads the system's font configuration (its files and font caches) on a thread of its own.
// Left to the first control that wants a font, that read costs the start-up several
// milliseconds; started at the top of main it overlaps the application object's construction.
// The read keeps off the processor the GUI thread starts on: that thread waits for one reply of
// the window system after another meanwhile, and each time it wakes there it would wait for the
// read's turn first. Only the font configuration library is called off the GUI thread, never
// Qt's font classes,
// and that library guards its own state: a font asked for while the read still runs is found
// all the same. Does nothing where Qt does not find fonts through that library.
class FontConfigWarmUp {
public:
    // Destroyed, it waits for the read.
    FontConfigWarmUp();

    // Waits for the read. Call it before the application object ends: Qt's font database then
    // destroys the configuration, which must not happen while the read builds it.
    void wait();

private:
    SideWork reader_;
};

// Takes processor out of the calling thread's processors, where any others are left to it;
// false where none is, or where the system does not let a thread choose.
bool leaveProcessor(int processor);

} // namespace platform

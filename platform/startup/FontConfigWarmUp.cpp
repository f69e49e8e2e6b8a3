/*
 * Prepares a task that initialises Fontconfig away from the processor its creator ran on, and
 * hands it to the reader, which wait() waits for.
 */
#include "platform/startup/FontConfigWarmUp.h"

#if defined(KVETOLIK_FONTCONFIG)
#include <fontconfig/fontconfig.h>
#endif

#if defined(__linux__)
#include <sched.h>
#endif

namespace platform {
namespace {

int currentProcessor() {
#if defined(__linux__)
    return sched_getcpu();
#else
    return -1;
#endif
}

std::function<void()> readConfiguration() {
#if defined(KVETOLIK_FONTCONFIG)
    // The capture is evaluated as the task is made, not as it runs, so it names the creator's
    // processor.
    return [gui = currentProcessor()] {
        leaveProcessor(gui);
        FcInit();
    };
#else
    return {};
#endif
}

} // namespace

bool leaveProcessor(int processor) {
#if defined(__linux__)
    cpu_set_t processors;
    CPU_ZERO(&processors);
    // The range is checked before the set is indexed. A thread allowed only processor 2 stays
    // there, since an empty set would be refused; one allowed 2 and 3 keeps 3.
    if (processor < 0 || processor >= CPU_SETSIZE ||
        sched_getaffinity(0, sizeof processors, &processors) != 0 ||
        !CPU_ISSET(processor, &processors) || CPU_COUNT(&processors) < 2) {
        return false;
    }
    CPU_CLR(processor, &processors);
    return sched_setaffinity(0, sizeof processors, &processors) == 0;
#else
    (void)processor;
    return false;
#endif
}

FontConfigWarmUp::FontConfigWarmUp() : reader_(readConfiguration()) {}

void FontConfigWarmUp::wait() {
    reader_.wait();
}

} // namespace platform

/*
 * Checks that platform::leaveProcessor takes one processor out of the calling thread's affinity
 * mask and refuses when none would be left or the number is out of range. Each test reads its own
 * mask first, and the threads it starts inherit that mask.
 */
#include "platform/startup/FontConfigWarmUp.h"

#include <gtest/gtest.h>

#if defined(__linux__)
#include <sched.h>

#include <thread>

namespace {

cpu_set_t ownProcessors() {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    EXPECT_EQ(sched_getaffinity(0, sizeof processors, &processors), 0);
    return processors;
}

// Gives the lowest processor in the mask, or -1 for an empty one. It need not be 0: a mask of 2
// and 3 gives 2.
int firstOf(const cpu_set_t& processors) {
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (CPU_ISSET(processor, &processors)) {
            return processor;
        }
    }
    return -1;
}

// Each case runs on a thread of its own, as the read does, so the test's own thread keeps
// every processor it had.
template <typename Case> void onOwnThread(Case&& body) {
    std::thread thread(std::forward<Case>(body));
    thread.join();
}

} // namespace

TEST(FontConfigWarmUp, TheReadLeavesTheGuiThreadsProcessorWhereOthersAreLeft) {
    const cpu_set_t before = ownProcessors();
    if (CPU_COUNT(&before) < 2) {
        GTEST_SKIP() << "this test runs on a single processor";
    }
    const int processor = firstOf(before);
    onOwnThread([&] {
        // A failed ASSERT returns from this lambda only, so the mask of the test's own thread is
        // still compared below.
        ASSERT_TRUE(platform::leaveProcessor(processor));
        const cpu_set_t after = ownProcessors();
        EXPECT_FALSE(CPU_ISSET(processor, &after));
        EXPECT_EQ(CPU_COUNT(&after), CPU_COUNT(&before) - 1);
    });
    const cpu_set_t mine = ownProcessors();
    EXPECT_TRUE(CPU_EQUAL(&mine, &before)) << "only the calling thread gives a processor up";
}

TEST(FontConfigWarmUp, TheReadKeepsItsProcessorsWhereNoneWouldBeLeftOrTheNumberIsNoProcessor) {
    const cpu_set_t before = ownProcessors();
    const int processor = firstOf(before);
    onOwnThread([&] {
        // Narrowing the thread to one processor sets up the refusal on a machine of any size.
        cpu_set_t single;
        CPU_ZERO(&single);
        CPU_SET(processor, &single);
        ASSERT_EQ(sched_setaffinity(0, sizeof single, &single), 0);
        EXPECT_FALSE(platform::leaveProcessor(processor));
        const cpu_set_t after = ownProcessors();
        EXPECT_TRUE(CPU_EQUAL(&after, &single));
    });
    onOwnThread([&] {
        // Both numbers lie just outside 0 to CPU_SETSIZE - 1, the range a cpu_set_t holds.
        for (const int notOne : {-1, CPU_SETSIZE}) {
            EXPECT_FALSE(platform::leaveProcessor(notOne)) << notOne;
            const cpu_set_t after = ownProcessors();
            EXPECT_TRUE(CPU_EQUAL(&after, &before)) << notOne;
        }
    });
}

#endif

/*
 * Checks that SideWork runs its callable on another thread, passes an exception thrown there to
 * whoever waits, and lets no work outlive its object.
 */
#include "data/SideWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

TEST(SideWork, RunsBesideTheCallerAndIsDoneWhenWaitedFor) {
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    int made = 0;
    SideWork work([&] {
        ranOn = std::this_thread::get_id();
        made = 42;
    });
    // made and ranOn are plain variables written on the other thread, so they may be read only
    // once wait has returned.
    work.wait();
    EXPECT_EQ(made, 42);
    EXPECT_NE(ranOn, caller);
}

TEST(SideWork, WaitThrowsWhatTheWorkThrewOnce) {
    SideWork work([] { throw std::runtime_error("no file"); });
    EXPECT_THROW(
        {
            try {
                work.wait();
            } catch (const std::runtime_error& failure) {
                EXPECT_STREQ(failure.what(), "no file");
                throw;
            }
        },
        std::runtime_error);
    EXPECT_NO_THROW(work.wait());
}

TEST(SideWork, WorkNotWaitedForHasEndedWhenItGoes) {
    std::atomic<bool> ended = false;
    {
        SideWork work([&] {
            // The sleep keeps the work busy while the scope closes, so a destructor that did not
            // wait would leave ended false.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            ended = true;
        });
    }
    EXPECT_TRUE(ended);
}

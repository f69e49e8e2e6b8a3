#pragma once

// Work that runs on a thread of its own while its caller goes on with something else, as the
// start does with the reminder file and the font configuration, and a long sort's keys. Where
// no thread can be had (no memory for its stack), the work runs when it is waited for instead:
// later, but not lost, and the caller needs no second way of doing it.

#include <cstddef>
#include <exception>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

// From this many lines on, a pass over a list (hashing, sorting, collecting lines) on a thread of
// its own, beside another, saves more than starting the thread costs.
constexpr std::size_t linesWorthASideThread = 50'000;

class SideWork {
public:
    // Starts work at once; no work, no thread. Work too small to be worth a thread of its own
    // (beside false) runs when it is waited for.
    explicit SideWork(std::function<void()> work, bool beside = true) : work_(std::move(work)) {
        if (!work_ || !beside) {
            return;
        }
        try {
            thread_ = std::thread([this] { run(); });
        } catch (const std::system_error&) {
            // wait() runs it.
        }
    }
    // Waits for work that has started; work that never got a thread and was not waited for
    // is dropped with what it would have made.
    ~SideWork() {
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    SideWork(const SideWork&) = delete;
    SideWork& operator=(const SideWork&) = delete;

    // Waits for the work, or does it here when it has no thread, and throws what it threw.
    void wait() {
        if (thread_.joinable()) {
            thread_.join();
        } else if (work_) {
            run();
        }
        if (failure_) {
            std::rethrow_exception(std::exchange(failure_, nullptr));
        }
    }

private:
    void run() {
        try {
            work_();
        } catch (...) {
            failure_ = std::current_exception();
        }
        work_ = nullptr;
    }

    std::function<void()> work_;
    std::exception_ptr failure_;
    std::thread thread_;
};

#pragma once

// The lock that says a window runs on a data folder: a file in the user's runtime folder,
// locked with a lock that the system lets go of when its process ends, however it ends. What
// else may sit at its path (a pipe, a folder, a link, a device) is never opened: it is taken
// out of the way, so that nothing there can hold up or stop a start.

#include <QtGlobal>

#include <filesystem>
#include <memory>

#if defined(Q_OS_WIN)
class QLockFile;
#endif

namespace platform {

class ClaimLock {
public:
    enum class State {
        taken,       // this process holds the lock now
        held,        // a live process holds it
        unavailable, // no lock can be had there (no such folder, no rights, no room)
    };

    // path: where the lock lives; empty where there is no place for one.
    explicit ClaimLock(std::filesystem::path path);
    ~ClaimLock();
    ClaimLock(const ClaimLock&) = delete;
    ClaimLock& operator=(const ClaimLock&) = delete;

    // Never waits: neither for the holder nor on whatever sits at the path.
    State tryTake();
    void release();
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
#if defined(Q_OS_WIN)
    std::unique_ptr<QLockFile> file_;
#else
    bool removeStray() const;
    int descriptor_ = -1;
#endif
};

} // namespace platform

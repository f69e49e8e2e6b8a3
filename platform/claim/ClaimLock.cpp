#include "platform/claim/ClaimLock.h"

#include <utility>

#if defined(Q_OS_WIN)
#include <QLockFile>
#include <QString>
#else
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace platform {

ClaimLock::ClaimLock(fs::path path) : path_(std::move(path)) {}

ClaimLock::~ClaimLock() {
    release();
}

#if defined(Q_OS_WIN)
// No pipe or device can be made at a path there: Qt's lock file is safe to open.
ClaimLock::State ClaimLock::tryTake() {
    if (file_) {
        return State::taken;
    }
    if (path_.empty()) {
        return State::unavailable;
    }
    auto file = std::make_unique<QLockFile>(QString::fromStdWString(path_.wstring()));
    // A window runs for days: only a lock whose process is gone counts as stale.
    file->setStaleLockTime(0);
    if (file->tryLock() || (file->error() == QLockFile::LockFailedError &&
                            file->removeStaleLockFile() && file->tryLock())) {
        file_ = std::move(file);
        return State::taken;
    }
    return file->error() == QLockFile::LockFailedError ? State::held : State::unavailable;
}

void ClaimLock::release() {
    file_.reset();
}

#else
namespace {

// A lock file as this program makes it: a plain file with no other name, which writing the
// holder's number into harms nothing.
bool isLockFile(const struct stat& status) {
    return S_ISREG(status.st_mode) && status.st_nlink == 1;
}

bool sameFile(const struct stat& one, const struct stat& other) {
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

// Each further try has seen the path change under the one before.
constexpr int mostTries = 10;
// How long a start waits while another one clears the lock's path.
constexpr auto clearingTurn = std::chrono::milliseconds(10);
constexpr int mostTurnsWaited = 100;

} // namespace

ClaimLock::State ClaimLock::tryTake() {
    if (descriptor_ >= 0) {
        return State::taken;
    }
    if (path_.empty()) {
        return State::unavailable;
    }
    for (int attempt = 0; attempt < mostTries; ++attempt) {
        struct stat seen {};
        if (::lstat(path_.c_str(), &seen) == 0 && !isLockFile(seen)) {
            if (!removeStray()) {
                return State::unavailable;
            }
            continue;
        }
        // What appeared since that look is neither followed nor waited on.
        const int descriptor = ::open(
            path_.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
        if (descriptor < 0) {
            if (errno == EINTR || errno == ELOOP || errno == EISDIR || errno == ENXIO) {
                continue;
            }
            return State::unavailable;
        }
        struct stat opened {};
        if (::fstat(descriptor, &opened) != 0 || !isLockFile(opened)) {
            ::close(descriptor);
            continue;
        }
        if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(descriptor);
            if (error == EINTR) {
                continue;
            }
            return error == EWOULDBLOCK ? State::held : State::unavailable;
        }
        // A holder removes its file as it ends: the lock counts only on the file at the path.
        struct stat now {};
        if (::lstat(path_.c_str(), &now) != 0 || !sameFile(now, opened)) {
            ::close(descriptor);
            continue;
        }
        // The holder's process number, for a person who looks; the lock holds without it. It is
        // written over the one an ended holder left, and only what is left of that is cut:
        // emptying the file first gives its block back, which a disk mounted to discard freed
        // blocks waits for, milliseconds at a start after a crash.
        const std::string holder = std::to_string(::getpid()) + '\n';
        if (::pwrite(descriptor, holder.data(), holder.size(), 0) ==
            static_cast<ssize_t>(holder.size())) {
            [[maybe_unused]] const int cut =
                ::ftruncate(descriptor, static_cast<off_t>(holder.size()));
        }
        descriptor_ = descriptor;
        return State::taken;
    }
    return State::held;
}

// Starts that meet a stray at once take turns on the folder, so that none removes the lock
// file another one has just made in its place. False where the stray stays.
bool ClaimLock::removeStray() const {
    const int folder = ::open(path_.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) {
        return false;
    }
    bool turn = false;
    for (int waited = 0; !turn && waited < mostTurnsWaited; ++waited) {
        turn = ::flock(folder, LOCK_EX | LOCK_NB) == 0;
        if (!turn) {
            std::this_thread::sleep_for(clearingTurn);
        }
    }
    bool cleared = false;
    if (turn) {
        struct stat seen {};
        if (::lstat(path_.c_str(), &seen) != 0 || isLockFile(seen)) {
            cleared = true; // another start cleared it
        } else if (S_ISDIR(seen.st_mode)) {
            std::error_code error;
            fs::remove_all(path_, error); // links inside are removed, never followed
            cleared = !error;
        } else {
            cleared = ::unlink(path_.c_str()) == 0;
        }
    }
    ::close(folder); // ends the turn
    return cleared;
}

void ClaimLock::release() {
    if (descriptor_ < 0) {
        return;
    }
    struct stat held {};
    struct stat now {};
    if (::fstat(descriptor_, &held) == 0 && ::lstat(path_.c_str(), &now) == 0 &&
        sameFile(held, now)) {
        ::unlink(path_.c_str());
    }
    ::close(descriptor_);
    descriptor_ = -1;
}
#endif

} // namespace platform

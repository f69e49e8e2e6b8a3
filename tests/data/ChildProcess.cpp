/*
 * Forks a child to run a piece of work and brings its text back through a pipe. For the small
 * disk, the child first moves into its own mount namespace and mounts a tmpfs over the folder, so
 * the mount is seen by the child alone and goes when it ends.
 */
#include "tests/data/ChildProcess.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The text must go out in one write, as the kernel takes an id map only once.
bool writeProcFile(const char* path, const std::string& text) {
    const int handle = open(path, O_WRONLY);
    if (handle < 0) {
        return false;
    }
    const bool written =
        write(handle, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(handle);
    return written;
}

bool ownMountNamespace() {
    if (unshare(CLONE_NEWNS) == 0) {
        return true;
    }
    // Read before unshare, because inside a new user namespace the ids are unmapped until the maps
    // are written. User 1000 gives the map "0 1000 1", which makes it root inside.
    const std::string uid = std::to_string(getuid()), gid = std::to_string(getgid());
    return unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
           writeProcFile("/proc/self/setgroups", "deny") &&
           writeProcFile("/proc/self/uid_map", "0 " + uid + " 1") &&
           writeProcFile("/proc/self/gid_map", "0 " + gid + " 1");
}

std::optional<std::string> onOwnSmallDisk(const std::filesystem::path& folder, std::size_t bytes,
                                          DiskState state, const std::function<void()>& prepare,
                                          const std::function<std::string()>& work) {
    const std::string size = "size=" + std::to_string(bytes);
    // Mounts are made private first, so that the tmpfs cannot spread to the host. The chdir comes
    // last, or the working directory would stay in the folder underneath.
    if (!ownMountNamespace() || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0 ||
        chdir(folder.c_str()) != 0) {
        return std::nullopt;
    }
    prepare();
    if (state == DiskState::readOnly &&
        mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, size.c_str()) != 0) {
        return std::nullopt;
    }
    return work();
}

} // namespace

std::optional<std::string> inChildProcess(const std::function<std::optional<std::string>()>& work) {
    int channel[2];
    if (pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::optional<std::string> result;
        // An exception must not escape into the child's copy of the test runner, so it is sent
        // back as text.
        try {
            result = work();
        } catch (const std::exception& error) {
            result = std::string("exception: ") + error.what();
        }
        // A leading byte tells an empty result from none.
        const std::string sent = result ? "=" + *result : std::string();
        const ssize_t written = write(channel[1], sent.data(), sent.size());
        // Skips the exit handlers and the stdio buffers inherited from the parent, which would
        // otherwise run or be flushed twice.
        _exit(written == static_cast<ssize_t>(sent.size()) ? 0 : 1);
    }
    // While the parent holds this end open, read would never report the end of the data.
    close(channel[1]);
    std::string received;
    char buffer[4096];
    // Reads to the end before waiting: a child with more text than the pipe holds would block and
    // never exit.
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) {
        received.append(buffer, static_cast<std::size_t>(count));
    }
    close(channel[0]);
    waitpid(child, nullptr, 0);
    if (received.empty()) {
        return std::nullopt;
    }
    return received.substr(1);
}

std::optional<std::string> onSmallDisk(const std::filesystem::path& folder, std::size_t bytes,
                                       DiskState state, const std::function<void()>& prepare,
                                       const std::function<std::string()>& work) {
    return inChildProcess([&] { return onOwnSmallDisk(folder, bytes, state, prepare, work); });
}

/*
 * Forks a child that mounts a size-limited tmpfs over a folder, runs the callbacks there and sends
 * the resulting string back through a pipe. The mount belongs to the child's own namespace, so the
 * caller's view of the folder stays as it was. Because the callbacks run in the child, what they
 * change in memory never reaches the caller; only the string does.
 */
#include "SmallDisk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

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
    // The ids are read before unshare, since inside a new user namespace they show as the overflow
    // id until the maps are written.
    const std::string uid = std::to_string(getuid()), gid = std::to_string(getgid());
    return unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
           writeProcFile("/proc/self/setgroups", "deny") &&
           writeProcFile("/proc/self/uid_map", "0 " + uid + " 1") &&
           writeProcFile("/proc/self/gid_map", "0 " + gid + " 1");
}

std::string runInChild(const std::filesystem::path& folder, std::size_t bytes, DiskState state,
                       const std::function<void()>& prepare,
                       const std::function<std::string()>& work) {
    const std::string size = "size=" + std::to_string(bytes);
    // Making every mount private first keeps the tmpfs from propagating back to the host's
    // namespace.
    if (!ownMountNamespace() || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0 ||
        chdir(folder.c_str()) != 0) {
        return {};
    }
    prepare();
    if (state == DiskState::readOnly &&
        mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, size.c_str()) != 0) {
        return {};
    }
    // A leading byte tells a result from the lack of one.
    return "=" + work();
}

} // namespace

std::optional<std::string> onSmallDisk(const std::filesystem::path& folder, std::size_t bytes,
                                       DiskState state, const std::function<void()>& prepare,
                                       const std::function<std::string()>& work) {
    int channel[2];
    if (pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string result;
        try {
            result = runInChild(folder, bytes, state, prepare, work);
        } catch (const std::exception& error) {
            result = std::string("=exception: ") + error.what();
        }
        const ssize_t written = write(channel[1], result.data(), result.size());
        // _exit skips the exit handlers and the stdio buffers copied from the parent by fork.
        _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
    }
    // While the parent held this write end open, its read loop would never see end of file.
    close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t count; (count = read(channel[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(count));
    }
    close(channel[0]);
    // Reaping comes after reading, because a child with more output than the pipe holds blocks
    // until someone reads.
    waitpid(child, nullptr, 0);
    if (result.empty()) {
        return std::nullopt;
    }
    return result.substr(1);
}

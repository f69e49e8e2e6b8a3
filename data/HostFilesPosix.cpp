#include "data/HostFiles.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace host {
namespace {

std::error_code openFailure(const fs::path& file) {
    const std::error_code error = lastError();
    if (error == std::errc::no_such_file_or_directory) {
        std::error_code ignored;
        if (fs::is_symlink(fs::symlink_status(file, ignored))) {
            return FileProblem::danglingLink;
        }
    }
    // A socket, or a device without its driver.
    if (error == std::errc::no_such_device_or_address || error == std::errc::no_such_device) {
        return FileProblem::notRegularFile;
    }
    return error;
}

struct Closer {
    int handle;
    ~Closer() { ::close(handle); }
};

} // namespace

std::error_code lastError() {
    return {errno, std::generic_category()};
}

int openNew(const fs::path& file) {
    return ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
}

long writeSome(int handle, const char* bytes, std::size_t count) {
    return ::write(handle, bytes, count);
}

int flushToDisk(int handle) {
    return ::fsync(handle);
}

int closeFile(int handle) {
    return ::close(handle);
}

int processId() {
    return static_cast<int>(::getpid());
}

std::string machineTag() {
    // The system's own random number for this installation; the host name where there is none
    // (two computers may well share one, "localhost" or a distribution's default).
    static const std::string tag = [] {
        std::string id;
        for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
            const FileContent content = readRegularFile(path, 256);
            if (content.bytes && !content.bytes->empty()) {
                id = *content.bytes;
                break;
            }
        }
        if (id.empty()) {
            char name[256] = {};
            ::gethostname(name, sizeof name - 1);
            id = name;
        }
        std::uint32_t hash = 2166136261u;
        for (const unsigned char c : id) {
            hash = (hash ^ c) * 16777619u;
        }
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
        return std::string(hex);
    }();
    return tag;
}

bool processAlive(int pid) {
    return pid > 0 && pid != processId() && (::kill(pid, 0) == 0 || errno == EPERM);
}

void keepPermissionsOf(const fs::path& file, int handle) {
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(handle, old.st_mode & 07777);
    }
}

void flushFolder(const fs::path& folder) {
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

std::error_code writeRefusal(const fs::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        return lastError();
    }
    // Root passes every permission check, but a file its owner made read-only is still meant to
    // stay as it is: the write bit of the class this process falls in decides, root counting as
    // the owner.
    const uid_t user = ::geteuid();
    mode_t writeBit = S_IWOTH;
    if (user == 0 || user == info.st_uid) {
        writeBit = S_IWUSR;
    } else if (::getegid() == info.st_gid) {
        writeBit = S_IWGRP;
    }
    if ((info.st_mode & writeBit) == 0) {
        return std::make_error_code(std::errc::permission_denied);
    }
    // What the mode alone does not show: an access list, a disk mounted read-only.
    if (::access(target.c_str(), W_OK) != 0 && user != 0) {
        return lastError();
    }
    return {};
}

namespace {

// The file opened for reading, or why it cannot be read as a regular file (handle -1).
int openRegular(const fs::path& file, struct stat& info, std::error_code& error) {
    // Without O_NONBLOCK the open of a pipe waits for a writer, for ever.
    const int handle = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        error = openFailure(file);
        return -1;
    }
    if (::fstat(handle, &info) != 0) {
        error = lastError();
    } else if (S_ISDIR(info.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
    } else if (!S_ISREG(info.st_mode)) {
        error = FileProblem::notRegularFile;
    } else {
        return handle;
    }
    ::close(handle);
    return -1;
}

} // namespace

std::error_code readRegularFileInPieces(const fs::path& file,
                                        const std::function<void(std::string_view)>& piece) {
    struct stat info {};
    std::error_code error;
    const int handle = openRegular(file, info, error);
    if (handle < 0) {
        return error;
    }
    const Closer closer{handle};
    // Small enough to stay in the cache between the read and the look at it.
    std::string buffer(std::size_t(1) << 20, '\0');
    for (;;) {
        const ssize_t count = ::read(handle, buffer.data(), buffer.size());
        if (count > 0) {
            piece(std::string_view(buffer.data(), static_cast<std::size_t>(count)));
        } else if (count == 0) {
            return {};
        } else if (errno != EINTR) {
            return lastError();
        }
    }
}

FileContent readRegularFile(const fs::path& file, std::optional<std::size_t> limit) {
    struct stat info {};
    std::error_code error;
    const int handle = openRegular(file, info, error);
    if (handle < 0) {
        return {std::nullopt, error};
    }
    const Closer closer{handle};
    // One byte more than the size, so the end shows without growing the buffer.
    std::size_t room = static_cast<std::size_t>(info.st_size) + 1;
    if (limit && room > *limit) {
        room = *limit;
    }
    std::string bytes(room, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (limit && done >= *limit) {
                break;
            }
            bytes.resize(limit ? std::min(bytes.size() + 65536, *limit) : bytes.size() + 65536);
        }
        const ssize_t count = ::read(handle, bytes.data() + done, bytes.size() - done);
        if (count > 0) {
            done += static_cast<std::size_t>(count);
        } else if (count == 0) {
            break;
        } else if (errno != EINTR) {
            return {std::nullopt, lastError()};
        }
    }
    bytes.resize(done);
    return {std::move(bytes), {}};
}

std::optional<bool> openForWriting(const fs::path& file) {
#if defined(F_SETLEASE) && defined(F_SETSIG)
    const int handle = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        return std::nullopt;
    }
    const Closer closer{handle};
    struct stat info {};
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    // A read lease is refused while any process has the file open for writing. It is given back
    // at once; should a writer open the file in that moment, its open waits that long, and the
    // signal that tells a holder to give the lease back is one that does nothing by default.
    if (::fcntl(handle, F_SETSIG, SIGURG) != 0) {
        return std::nullopt;
    }
    if (::fcntl(handle, F_SETLEASE, F_RDLCK) == 0) {
        ::fcntl(handle, F_SETLEASE, F_UNLCK);
        return false;
    }
    if (errno == EAGAIN) {
        return true;
    }
    // Leases are the owner's (EACCES for another user's file) and some file systems have none.
    return std::nullopt;
#else
    (void)file;
    return std::nullopt;
#endif
}

std::error_code appendTo(const fs::path& file, std::string_view bytes) {
    const int handle =
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (handle < 0) {
        return lastError();
    }
    const Closer closer{handle};
    struct stat info {};
    if (::fstat(handle, &info) != 0) {
        return lastError();
    }
    if (!S_ISREG(info.st_mode)) {
        return FileProblem::notRegularFile;
    }
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t count = ::write(handle, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return count == 0 ? std::make_error_code(std::errc::io_error) : lastError();
        }
        done += static_cast<std::size_t>(count);
    }
    if (::fsync(handle) != 0) {
        return lastError();
    }
    return {};
}

std::optional<std::chrono::seconds> ageOf(const fs::path& entry) {
    struct stat info {};
    if (::lstat(entry.c_str(), &info) != 0) {
        return std::nullopt;
    }
    const time_t now = ::time(nullptr);
    return std::chrono::seconds(now > info.st_mtime ? now - info.st_mtime : 0);
}

std::optional<FileIdentity> identityOf(const fs::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{static_cast<unsigned long long>(info.st_dev),
                        static_cast<unsigned long long>(info.st_ino)};
}

Swap exchange(const fs::path& temporary, const fs::path& target, bool targetExists,
              std::error_code& error) {
    error.clear();
#if defined(RENAME_EXCHANGE) && defined(RENAME_NOREPLACE)
    if (targetExists) {
        if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_EXCHANGE) ==
            0) {
            return Swap::exchanged;
        }
        if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
            return Swap::unsupported;
        }
        if (errno != ENOENT) {
            error = lastError();
            return Swap::unsupported;
        }
        // It went since it was last seen: put the new file in its place unless another came.
    }
    if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
        return Swap::placed;
    }
    if (errno == EEXIST) {
        return Swap::appeared;
    }
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) {
        return Swap::unsupported;
    }
    error = lastError();
    return Swap::unsupported;
#else
    // Without renameat2 (other systems, an older C library) the caller checks and then renames.
    (void)temporary;
    (void)target;
    (void)targetExists;
    return Swap::unsupported;
#endif
}

} // namespace host

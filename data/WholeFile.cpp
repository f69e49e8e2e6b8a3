#include "WholeFile.h"

#include "Text.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

#ifdef _WIN32
int openNew(const fs::path& file) {
    int handle = -1;
    _wsopen_s(&handle, file.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _SH_DENYRW,
              _S_IREAD | _S_IWRITE);
    return handle;
}
long writeSome(int handle, const char* bytes, std::size_t count) {
    return _write(handle, bytes, static_cast<unsigned>(count));
}
int flushToDisk(int handle) {
    return _commit(handle);
}
int closeFile(int handle) {
    return _close(handle);
}
int processId() {
    return _getpid();
}
void keepPermissionsOf(const fs::path&, int) {}
void flushFolder(const fs::path&) {}
#else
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

// A user who made the file readable by others (or by nobody else) keeps that after a save.
void keepPermissionsOf(const fs::path& file, int handle) {
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::fchmod(handle, old.st_mode & 07777);
    }
}

// Makes the rename itself durable; the new content is complete either way.
void flushFolder(const fs::path& folder) {
    const int handle = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}
#endif

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::string saveFailure(const fs::path& file, const std::error_code& error) {
    // The host describes errors in its own locale, which is UTF-8 wherever this program runs.
    return text::fromUtf8("Súbor ") + displayPath(file) +
           text::fromUtf8(" sa nepodarilo uložiť: ") + text::fromUtf8(error.message());
}

} // namespace

std::string displayPath(const fs::path& file) {
    const std::u8string utf8 = file.generic_u8string();
    return text::fromUtf8(std::string(utf8.begin(), utf8.end()));
}

std::optional<std::string> readWholeFile(const fs::path& file) {
#ifdef _WIN32
    std::unique_ptr<std::FILE, FileCloser> in(_wfopen(file.c_str(), L"rb"));
#else
    std::unique_ptr<std::FILE, FileCloser> in(std::fopen(file.c_str(), "rb"));
#endif
    if (!in) {
        return std::nullopt;
    }
    std::string bytes;
    char buffer[65536];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        bytes.append(buffer, count);
    }
    // A folder opens on some hosts and fails only when read.
    if (std::ferror(in.get())) {
        return std::nullopt;
    }
    return bytes;
}

void replaceWholeFile(const fs::path& file, std::string_view bytes) {
    static unsigned serial = 0;
    const fs::path folder = file.parent_path();
    fs::path temporary;
    int handle = -1;
    for (int attempt = 0; attempt < 100 && handle < 0; ++attempt) {
        temporary = folder / (file.filename().string() + "." + std::to_string(processId()) + "." +
                              std::to_string(++serial) + ".tmp");
        handle = openNew(temporary);
        if (handle < 0 && errno != EEXIST) {
            break;
        }
    }
    if (handle < 0) {
        throw FileError(saveFailure(file, lastError()));
    }
    keepPermissionsOf(file, handle);

    std::error_code error;
    for (std::size_t done = 0; done < bytes.size() && !error;) {
        const long written = writeSome(handle, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written == 0 || errno != EINTR) {
            error = written == 0 ? std::make_error_code(std::errc::io_error) : lastError();
        }
    }
    if (!error && flushToDisk(handle) != 0) {
        error = lastError();
    }
    if (closeFile(handle) != 0 && !error) {
        error = lastError();
    }
    if (!error) {
        fs::rename(temporary, file, error);
    }
    if (error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw FileError(saveFailure(file, error));
    }
    flushFolder(folder);
}

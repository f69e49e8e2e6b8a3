#include "data/HostFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <memory>
#include <process.h>
#include <share.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace host {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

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

std::string machineTag() {
    static const std::string tag = [] {
        const wchar_t* name = _wgetenv(L"COMPUTERNAME");
        std::uint32_t hash = 2166136261u;
        for (const wchar_t* c = name ? name : L""; *c; ++c) {
            hash = (hash ^ static_cast<std::uint32_t>(*c)) * 16777619u;
        }
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(hash));
        return std::string(hex);
    }();
    return tag;
}

// A temporary that a running save still writes is open without sharing and cannot be removed,
// so every one is tried.
bool processAlive(int) {
    return false;
}

void keepPermissionsOf(const fs::path&, int) {}

void flushFolder(const fs::path&) {}

std::error_code writeRefusal(const fs::path& target) {
    if (_waccess(target.c_str(), 2) != 0) {
        return lastError();
    }
    return {};
}

std::error_code readRegularFileInPieces(const fs::path& file,
                                        const std::function<void(std::string_view)>& piece) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (fs::is_directory(status)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    if (status.type() != fs::file_type::not_found && !fs::is_regular_file(status)) {
        return FileProblem::notRegularFile;
    }
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> in(_wfopen(file.c_str(), L"rb"));
    if (!in) {
        return lastError();
    }
    std::string buffer(std::size_t(1) << 20, '\0');
    std::size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), in.get())) > 0) {
        piece(std::string_view(buffer.data(), count));
    }
    if (std::ferror(in.get())) {
        return std::make_error_code(std::errc::io_error);
    }
    return {};
}

FileContent readRegularFile(const fs::path& file, std::optional<std::size_t> limit) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (fs::is_directory(status)) {
        return {std::nullopt, std::make_error_code(std::errc::is_a_directory)};
    }
    if (status.type() != fs::file_type::not_found && !fs::is_regular_file(status)) {
        return {std::nullopt, FileProblem::notRegularFile};
    }
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> in(_wfopen(file.c_str(), L"rb"));
    if (!in) {
        return {std::nullopt, lastError()};
    }
    std::string bytes;
    char buffer[65536];
    std::size_t count = 0;
    while ((!limit || bytes.size() < *limit) &&
           (count = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        bytes.append(buffer, count);
    }
    if (std::ferror(in.get())) {
        return {std::nullopt, std::make_error_code(std::errc::io_error)};
    }
    if (limit && bytes.size() > *limit) {
        bytes.resize(*limit);
    }
    return {std::move(bytes), {}};
}

// A file another program writes is opened there without sharing, so the read itself fails
// rather than see half of it.
std::optional<bool> openForWriting(const fs::path&) {
    return std::nullopt;
}

std::error_code appendTo(const fs::path& file, std::string_view bytes) {
    int handle = -1;
    _wsopen_s(&handle, file.c_str(), _O_WRONLY | _O_APPEND | _O_BINARY, _SH_DENYNO, 0);
    if (handle < 0) {
        return lastError();
    }
    std::error_code error;
    if (_write(handle, bytes.data(), static_cast<unsigned>(bytes.size())) !=
            static_cast<int>(bytes.size()) ||
        _commit(handle) != 0) {
        error = lastError();
    }
    _close(handle);
    return error;
}

std::optional<std::chrono::seconds> ageOf(const fs::path& entry) {
    std::error_code error;
    const auto written = fs::last_write_time(entry, error);
    if (error) {
        return std::nullopt;
    }
    const auto age = fs::file_time_type::clock::now() - written;
    return std::chrono::duration_cast<std::chrono::seconds>(std::max(age, decltype(age){}));
}

// The file index would need the Windows API itself: unknown here.
std::optional<FileIdentity> identityOf(const fs::path&) {
    return std::nullopt;
}

// The system has no exchange of two files; the caller checks and then renames.
Swap exchange(const fs::path&, const fs::path&, bool, std::error_code& error) {
    error.clear();
    return Swap::unsupported;
}

} // namespace host

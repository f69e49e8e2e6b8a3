/*
 * Reads files whole and replaces them whole, turning failures into std::error_code values or, for
 * saves, into FileError with a Slovak sentence. A small set of functions (openNew, writeSome,
 * flushToDisk and so on) exists once for Windows and once for POSIX; the code after them is
 * common. Both replace functions go through replaceWholeFileWhen, which writes a temporary beside
 * the target, flushes it, asks a callback whether the target is still the expected one, and
 * renames. The temporary's name carries the process number, which removeStaleTemporaries reads
 * back to find leftovers of processes that no longer run.
 */
#include "WholeFile.h"

#include "Text.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

class FileProblemCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "kvetolik file"; }
    // For debugging only: what users read comes from failureReason.
    std::string message(int value) const override {
        switch (static_cast<FileProblem>(value)) {
        case FileProblem::danglingLink:
            return "dangling symbolic link";
        case FileProblem::keepsChanging:
            return "changed by another program at every try";
        case FileProblem::notRegularFile:
            break;
        }
        return "not a regular file";
    }
};

// Reads errno, so it must come right after the call that failed, before another library call can
// overwrite it.
std::error_code lastError() {
    return {errno, std::generic_category()};
}

#ifdef _WIN32
int openNew(const fs::path& file) {
    int handle = -1;
    // Without _O_BINARY the C runtime could write each LF as CR LF. _O_EXCL refuses an existing
    // file, and _SH_DENYRW keeps other opens out until the handle is closed.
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
bool mayWrite(const fs::path& file) {
    return _waccess(file.c_str(), 2) == 0;
}
// A temporary that a running save still writes is open without sharing and cannot be removed,
// so every one is tried.
bool processAlive(int) {
    return false;
}
void keepPermissionsOf(const fs::path&, int) {}
void flushFolder(const fs::path&) {}

FileContent readRegularFile(const fs::path& file) {
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    if (fs::is_directory(status)) {
        return {std::nullopt, std::make_error_code(std::errc::is_a_directory)};
    }
    // A missing file is let through: _wfopen then fails, and errno carries the reason that
    // FileContent::missing looks for.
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
    while ((count = std::fread(buffer, 1, sizeof buffer, in.get())) > 0) {
        bytes.append(buffer, count);
    }
    if (std::ferror(in.get())) {
        return {std::nullopt, std::make_error_code(std::errc::io_error)};
    }
    return {std::move(bytes), {}};
}
#else
int openNew(const fs::path& file) {
    // O_EXCL makes an existing name, even a dangling link, fail with EEXIST instead of being
    // opened. The mode 0666 is narrowed by the process's umask.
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
bool mayWrite(const fs::path& file) {
    return ::access(file.c_str(), W_OK) == 0;
}
bool processAlive(int pid) {
    // Signal 0 is not delivered; kill just checks that the process exists, and EPERM means it does
    // but may not be signalled. Zero and negative numbers would address process groups, so they
    // are ruled out first. Our own number counts as not alive, so a leftover of an earlier process
    // with the same number goes too.
    return pid > 0 && pid != processId() && (::kill(pid, 0) == 0 || errno == EPERM);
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

std::error_code openFailure(const fs::path& file) {
    // Saved first, because symlink_status below may change errno.
    const std::error_code error = lastError();
    if (error == std::errc::no_such_file_or_directory) {
        std::error_code ignored;
        // open follows links, so "no such file" can also mean a link whose target is gone;
        // symlink_status looks at the link itself and tells the two apart.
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

FileContent readRegularFile(const fs::path& file) {
    // Without O_NONBLOCK the open of a pipe waits for a writer, for ever.
    const int handle = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (handle < 0) {
        return {std::nullopt, openFailure(file)};
    }
    const struct Closer {
        int handle;
        ~Closer() { ::close(handle); }
    } closer{handle};
    struct stat info {};
    if (::fstat(handle, &info) != 0) {
        return {std::nullopt, lastError()};
    }
    if (S_ISDIR(info.st_mode)) {
        return {std::nullopt, std::make_error_code(std::errc::is_a_directory)};
    }
    if (!S_ISREG(info.st_mode)) {
        return {std::nullopt, FileProblem::notRegularFile};
    }
    // One byte more than the size, so the end shows without growing the buffer.
    std::string bytes(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        // For a file of 10 bytes the buffer has 11: the first read usually fills 10, the next
        // finds room for one and returns 0, the end. A file that grew meanwhile fills the buffer
        // and gets 65536 bytes more. The room must not be zero, since read would then return 0 and
        // look like the end.
        if (done == bytes.size()) {
            bytes.resize(bytes.size() + 65536);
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
#endif

// With target a.txt, process 4711 and serial 2 this gives "a.txt.4711.2.tmp". temporaryOwner takes
// the same form apart, so the two must change together.
std::string temporaryName(const fs::path& target, unsigned serial) {
    return target.filename().string() + "." + std::to_string(processId()) + "." +
           std::to_string(serial) + ".tmp";
}

// The process that saves through a temporary named entry, when entry is one of file's.
std::optional<int> temporaryOwner(std::string_view entry, std::string_view file) {
    constexpr std::string_view suffix = ".tmp";
    // The length is tested first, so that the index and the substr calls stay within entry. For
    // file "a.txt" an entry needs more than 5 + 1 + 4 = 10 characters; "a.txt.4711.2.tmp" has 16
    // and leaves "4711.2" as numbers.
    if (entry.size() <= file.size() + 1 + suffix.size() || entry.substr(0, file.size()) != file ||
        entry[file.size()] != '.' || entry.substr(entry.size() - suffix.size()) != suffix) {
        return std::nullopt;
    }
    const std::string_view numbers =
        entry.substr(file.size() + 1, entry.size() - file.size() - 1 - suffix.size());
    const std::size_t dot = numbers.find('.');
    const auto allDigits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    // Both parts must be digits alone, so "a.txt.old.tmp" and "a.txt.1.2.3.tmp" are not taken for
    // temporaries of a.txt and are not removed.
    if (dot == std::string_view::npos || !allDigits(numbers.substr(0, dot)) ||
        !allDigits(numbers.substr(dot + 1))) {
        return std::nullopt;
    }
    int pid = 0;
    const auto [end, error] = std::from_chars(numbers.data(), numbers.data() + dot, pid);
    // A number too large for int is an error of from_chars and gives nothing, so that file is left
    // alone.
    return error == std::errc() ? std::optional<int>(pid) : std::nullopt;
}

// The file a save of file replaces: the file itself, or the end of its chain of links.
std::error_code linkTarget(const fs::path& file, fs::path& target) {
    std::error_code error;
    target = file;
    if (!fs::is_symlink(fs::symlink_status(file, error))) {
        return {}; // what else is there, or the lack of it, is for the caller to find
    }
    // canonical follows the whole chain and needs its end to exist. Renaming over the link itself
    // would put a plain file in its place and leave the real file with its old content.
    target = fs::canonical(file, error);
    if (error == std::errc::no_such_file_or_directory) {
        return FileProblem::danglingLink;
    }
    return error;
}

// Why the save must not replace target, if it must not.
std::error_code refusalToReplace(const fs::path& target) {
    std::error_code error;
    const fs::file_status status = fs::status(target, error);
    // Tested before error, because status may set error for a missing file as well.
    if (status.type() == fs::file_type::not_found) {
        return {}; // a new file; a folder on the way that is missing fails the temporary
    }
    if (error) {
        return error;
    }
    if (fs::is_directory(status)) {
        return std::make_error_code(std::errc::is_a_directory);
    }
    if (!fs::is_regular_file(status)) {
        return FileProblem::notRegularFile;
    }
    // The rename would replace a file the user made read-only: the mode protects its content.
    if (!mayWrite(target)) {
        return lastError();
    }
    return {};
}

std::string failureMessage(const fs::path& file, std::string_view utf8Verb,
                           const std::error_code& error) {
    return text::fromUtf8("Súbor ") + displayPath(file) + text::fromUtf8(" sa nepodarilo ") +
           text::fromUtf8(utf8Verb) + ": " + failureReason(error) + ".";
}

// Writes bytes to a temporary beside the file's target and renames it over the target, when
// stillCurrent, asked last, agrees; returns whether it did.
bool replaceWholeFileWhen(const fs::path& file, std::string_view bytes,
                          const std::function<bool(const fs::path& target)>& stillCurrent);

} // namespace

std::error_code make_error_code(FileProblem problem) {
    // An error_code keeps a pointer to its category and equality compares addresses, so there must
    // be a single object, alive as long as any code that refers to it.
    static const FileProblemCategory category;
    return {static_cast<int>(problem), category};
}

std::string failureReason(const std::error_code& error) {
    struct Reason {
        std::errc condition;
        const char* utf8;
    };
    static constexpr Reason reasons[] = {
        {std::errc::no_space_on_device, "na disku nie je voľné miesto"},
        {std::errc::file_too_large, "súbor by bol väčší, než systém dovolí"},
        {std::errc::read_only_file_system, "disk je len na čítanie"},
        {std::errc::permission_denied, "chýba oprávnenie na prístup"},
        {std::errc::operation_not_permitted, "chýba oprávnenie na prístup"},
        {std::errc::not_a_directory, "časť cesty nie je priečinok"},
        {std::errc::no_such_file_or_directory, "súbor alebo priečinok neexistuje"},
        {std::errc::is_a_directory, "na jeho mieste je priečinok"},
        {std::errc::file_exists, "na jeho mieste je súbor"},
        {std::errc::too_many_symbolic_link_levels, "odkazy na súbor tvoria slučku"},
        {std::errc::filename_too_long, "cesta je príliš dlhá"},
        {std::errc::not_enough_memory, "nie je dosť pamäte"},
        {std::errc::io_error, "disk hlási chybu čítania alebo zápisu"},
    };
    if (error == FileProblem::notRegularFile) {
        return text::fromUtf8("nie je to obyčajný súbor");
    }
    if (error == FileProblem::danglingLink) {
        return text::fromUtf8("je to odkaz na súbor, ktorý neexistuje");
    }
    if (error == FileProblem::keepsChanging) {
        return text::fromUtf8("iný program ho práve stále mení");
    }
#ifdef EDQUOT
    if (error == std::error_code(EDQUOT, std::generic_category())) {
        return text::fromUtf8("na disku je vyčerpaná kvóta");
    }
#endif
    for (const Reason& reason : reasons) {
        if (error == reason.condition) {
            return text::fromUtf8(reason.utf8);
        }
    }
    return text::fromUtf8("systém hlási chybu č. ") + std::to_string(error.value());
}

std::string readFailure(const fs::path& file, const std::error_code& error) {
    return failureMessage(file, "prečítať", error);
}

std::string saveFailure(const fs::path& file, const std::error_code& error) {
    return failureMessage(file, "uložiť", error);
}

// Not-a-directory counts as missing too: when a part of the path is a plain file, nothing can
// exist below it.
bool FileContent::missing() const {
    return !bytes &&
           (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory);
}

std::string displayPath(const fs::path& file) {
    const std::u8string utf8 = file.generic_u8string();
    return text::fromUtf8(std::string(utf8.begin(), utf8.end()));
}

FileContent readWholeFile(const fs::path& file) {
    try {
        return readRegularFile(file);
    } catch (const std::bad_alloc&) {
        return {std::nullopt, std::make_error_code(std::errc::not_enough_memory)};
    }
}

std::error_code createEmptyFile(const fs::path& file) {
    const int handle = openNew(file);
    if (handle < 0) {
        return lastError();
    }
    closeFile(handle);
    return {};
}

FileVersion versionOf(std::string_view bytes) {
    // std::hash is guaranteed to repeat just within one run of the program, so a FileVersion must
    // not be stored and compared in a later run.
    return {bytes.size(), std::hash<std::string_view>{}(bytes)};
}

void replaceWholeFile(const fs::path& file, std::string_view bytes) {
    replaceWholeFileWhen(file, bytes, [](const fs::path&) { return true; });
}

bool replaceWholeFileIfUnchanged(const fs::path& file, std::string_view bytes,
                                 const std::optional<FileVersion>& expected) {
    // No expected version stands for a file that should be absent. So a file that is there needs
    // an equal version, a missing one needs none expected, and any other mix returns false with
    // the file untouched. A target that cannot be read fits neither case and throws.
    return replaceWholeFileWhen(file, bytes, [&](const fs::path& target) {
        const FileContent now = readWholeFile(target);
        if (now.bytes) {
            return expected && versionOf(*now.bytes) == *expected;
        }
        if (now.missing()) {
            return !expected;
        }
        throw FileError(saveFailure(file, now.error));
    });
}

namespace {

bool replaceWholeFileWhen(const fs::path& file, std::string_view bytes,
                          const std::function<bool(const fs::path& target)>& stillCurrent) {
    fs::path target;
    std::error_code error = linkTarget(file, target);
    if (!error) {
        error = refusalToReplace(target);
    }
    if (error) {
        throw FileError(saveFailure(file, error));
    }

    // serial goes up with each try, so successive saves in one run use different names. A name
    // already taken by a leftover gives EEXIST and the next number is tried, at most 100 times;
    // other errors end the loop at once.
    static unsigned serial = 0;
    const fs::path folder = target.parent_path();
    fs::path temporary;
    int handle = -1;
    for (int attempt = 0; attempt < 100 && handle < 0; ++attempt) {
        temporary = folder / temporaryName(target, ++serial);
        handle = openNew(temporary);
        if (handle < 0 && errno != EEXIST) {
            break;
        }
    }
    if (handle < 0) {
        throw FileError(saveFailure(file, lastError()));
    }
    keepPermissionsOf(target, handle);

    // A write may take fewer bytes than asked, so the loop goes on from done; an interrupted call
    // is repeated. A count of 0 sets no errno, hence the fixed io_error. With empty bytes the loop
    // is skipped and the temporary stays empty.
    for (std::size_t done = 0; done < bytes.size() && !error;) {
        const long written = writeSome(handle, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written == 0 || errno != EINTR) {
            error = written == 0 ? std::make_error_code(std::errc::io_error) : lastError();
        }
    }
    // The data must reach the disk before the rename does; otherwise a power cut could leave the
    // target's name on incomplete content.
    if (!error && flushToDisk(handle) != 0) {
        error = lastError();
    }
    // Runs after an error too, so the handle is not leaked, while the first error is the one kept.
    // Windows would refuse to rename the temporary while it is open without sharing.
    if (closeFile(handle) != 0 && !error) {
        error = lastError();
    }
    // As late as it can be: only what another program writes into the old file between this
    // check and the rename is not seen.
    bool current = false;
    if (!error) {
        try {
            // The callback of replaceWholeFileIfUnchanged can throw, and the temporary has to go
            // before the exception travels on.
            current = stillCurrent(target);
        } catch (...) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
            throw;
        }
    }
    if (!error && current) {
        fs::rename(temporary, target, error);
    }
    if (error || !current) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
    }
    if (error) {
        throw FileError(saveFailure(file, error));
    }
    if (current) {
        flushFolder(folder);
    }
    return current;
}

} // namespace

void removeStaleTemporaries(const fs::path& file) {
    fs::path target;
    if (linkTarget(file, target)) {
        return;
    }
    // directory_iterator cannot open an empty path, which is what a bare file name has as its
    // parent.
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string name = target.filename().string();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::optional<int> owner = temporaryOwner(it->path().filename().string(), name);
        if (owner && !processAlive(*owner)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

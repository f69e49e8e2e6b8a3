#include "data/WholeFile.h"

#include "data/HostFiles.h"
#include "data/Text.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <new>
#include <thread>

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

// Sync tools skip a save's temporary by this name: Syncthing its own temporaries ("~syncthing~"
// or ".syncthing." first), Nextcloud, ownCloud and Dropbox "~*.tmp", Seafile "*.tmp". Where a
// tool syncs it all the same, the computer's tag in it tells the other computer that no save of
// its own writes it, and that one removes it.
constexpr std::string_view temporaryPrefix = "~syncthing~";
constexpr std::string_view temporarySuffix = ".tmp";

std::string temporaryName(const fs::path& target, unsigned serial) {
    return std::string(temporaryPrefix) + target.filename().string() + "." + host::machineTag() +
           "." + std::to_string(host::processId()) + "." + std::to_string(serial) +
           std::string(temporarySuffix);
}

bool allDigits(std::string_view part) {
    return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
}

// Who writes a temporary of a save.
struct TemporaryOwner {
    // Empty for the names of earlier versions, which were this computer's.
    std::string machine;
    int pid = 0;
};

// The owner of a temporary named entry, when entry is one of file's: "~syncthing~FILE.MACHINE.
// PID.SERIAL.tmp", or "FILE.PID.SERIAL.tmp" as earlier versions named them.
std::optional<TemporaryOwner> temporaryOwner(std::string_view entry, std::string_view file) {
    TemporaryOwner owner;
    const bool tagged = entry.starts_with(temporaryPrefix);
    if (tagged) {
        entry.remove_prefix(temporaryPrefix.size());
    }
    if (entry.size() <= file.size() + 1 + temporarySuffix.size() || !entry.starts_with(file) ||
        entry[file.size()] != '.' || !entry.ends_with(temporarySuffix)) {
        return std::nullopt;
    }
    std::string_view numbers =
        entry.substr(file.size() + 1, entry.size() - file.size() - 1 - temporarySuffix.size());
    if (tagged) {
        const std::size_t dot = numbers.find('.');
        if (dot == std::string_view::npos || dot == 0) {
            return std::nullopt;
        }
        owner.machine = std::string(numbers.substr(0, dot));
        numbers.remove_prefix(dot + 1);
    }
    const std::size_t dot = numbers.find('.');
    if (dot == std::string_view::npos || !allDigits(numbers.substr(0, dot)) ||
        !allDigits(numbers.substr(dot + 1))) {
        return std::nullopt;
    }
    const auto [end, error] = std::from_chars(numbers.data(), numbers.data() + dot, owner.pid);
    return error == std::errc() ? std::optional(owner) : std::nullopt;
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
    return host::writeRefusal(target);
}

std::string failureMessage(const fs::path& file, std::string_view utf8Verb,
                           const std::error_code& error) {
    return text::fromUtf8("Súbor ") + displayPath(file) + text::fromUtf8(" sa nepodarilo ") +
           text::fromUtf8(utf8Verb) + ": " + failureReason(error) + ".";
}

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
        return host::readRegularFile(file);
    } catch (const std::bad_alloc&) {
        return {std::nullopt, std::make_error_code(std::errc::not_enough_memory)};
    }
}

FileContent readFileStart(const fs::path& file, std::size_t limit) {
    return host::readRegularFile(file, limit);
}

namespace {

// How long a program that has the file open for writing is waited for, and how often it is
// asked whether it is done. An in-place save of a big file takes seconds at most.
constexpr auto writersPatience = std::chrono::seconds(5);
constexpr auto writerPoll = std::chrono::milliseconds(10);
// Where the host cannot tell whether someone writes, two reads this far apart must agree.
constexpr auto settleMoment = std::chrono::milliseconds(20);

// The settled read of readSettledFile, with read as the one read it repeats.
FileLook settledLook(const fs::path& file, const std::function<FileLook()>& read) {
    const auto deadline = std::chrono::steady_clock::now() + writersPatience;
    const auto patient = [&] { return std::chrono::steady_clock::now() < deadline; };
    for (;;) {
        const std::optional<bool> writing = host::openForWriting(file);
        if (writing == true && patient()) {
            std::this_thread::sleep_for(writerPoll);
            continue;
        }
        FileLook look = read();
        if (!writing) {
            if (!look.expected && !look.content.bytes) {
                return look;
            }
            std::this_thread::sleep_for(settleMoment);
            FileLook again = read();
            if ((again.expected == look.expected && again.content.bytes == look.content.bytes) ||
                !patient()) {
                return again;
            }
            continue;
        }
        // A writer that opened the file while it was read may have cut it short.
        if (!*writing && host::openForWriting(file) == true && patient()) {
            continue;
        }
        return look;
    }
}

} // namespace

FileContent readSettledFile(const fs::path& file) {
    return settledLook(file, [&] { return FileLook{false, readWholeFile(file)}; }).content;
}

FileLook readWholeFileUnless(const fs::path& file, const FileVersion& expected) {
    // A file of another size holds something else: it is read whole at once, not hashed first.
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(file, sizeError);
    if (!sizeError && size != expected.size) {
        return {false, readWholeFile(file)};
    }
    VersionHash hash;
    const std::error_code error =
        host::readRegularFileInPieces(file, [&](std::string_view piece) { hash.add(piece); });
    if (!error && hash.version() == expected) {
        return {true, {}};
    }
    // Read again, whole: it may have changed since, and what it holds then is what counts.
    return {false, readWholeFile(file)};
}

FileLook readSettledFileUnless(const fs::path& file, const FileVersion& expected) {
    return settledLook(file, [&] { return readWholeFileUnless(file, expected); });
}

std::error_code createEmptyFile(const fs::path& file) {
    const int handle = host::openNew(file);
    if (handle < 0) {
        return host::lastError();
    }
    host::closeFile(handle);
    return {};
}

namespace {

// The bytes are hashed in chunks of this size, counted from the start of the file, so that a
// version can be made while the bytes pass by in pieces of any size.
constexpr std::size_t hashChunk = 65536;

} // namespace

VersionHash& VersionHash::add(std::string_view bytes) {
    size_ += bytes.size();
    if (!pending_.empty()) {
        const std::size_t taken = std::min(bytes.size(), hashChunk - pending_.size());
        pending_.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
        if (pending_.size() < hashChunk) {
            return *this;
        }
        addChunk(pending_);
        pending_.clear();
    }
    for (; bytes.size() >= hashChunk; bytes.remove_prefix(hashChunk)) {
        addChunk(bytes.substr(0, hashChunk));
    }
    pending_.assign(bytes);
    return *this;
}

void VersionHash::addChunk(std::string_view chunk) {
    hash_ = (std::rotl(hash_, 21) ^ std::hash<std::string_view>{}(chunk)) * 0x9E3779B97F4A7C15ull;
}

FileVersion VersionHash::version() const {
    VersionHash last = *this;
    if (!pending_.empty()) {
        last.addChunk(pending_);
    }
    // The length goes in too, so that no content, not even none, hashes to 0.
    return {size_,
            static_cast<std::size_t>(std::rotl(last.hash_, 7) ^ size_ ^ 0x243F6A8885A308D3ull)};
}

FileVersion versionOf(std::string_view bytes) {
    return VersionHash().add(bytes).version();
}

bool holdsExpected(const FileContent& content, const std::optional<FileVersion>& expected) {
    if (content.bytes) {
        return expected && versionOf(*content.bytes) == *expected;
    }
    if (content.missing()) {
        return !expected;
    }
    return true;
}

namespace {

// A temporary beside the file's target, holding the new content, flushed to the disk; removed
// unless it was moved into the target's place.
class Temporary {
public:
    Temporary(const fs::path& file, const fs::path& target, const Content& content) {
        static unsigned serial = 0;
        int handle = -1;
        for (int attempt = 0; attempt < 100 && handle < 0; ++attempt) {
            path_ = target.parent_path() / temporaryName(target, ++serial);
            handle = host::openNew(path_);
            if (handle < 0 && errno != EEXIST) {
                break;
            }
        }
        if (handle < 0) {
            throw FileError(saveFailure(file, host::lastError()));
        }
        host::keepPermissionsOf(target, handle);
        ContentSink sink(handle);
        content(sink);
        std::error_code error = sink.finish();
        written_ = sink.written();
        if (!error && host::flushToDisk(handle) != 0) {
            error = host::lastError();
        }
        if (host::closeFile(handle) != 0 && !error) {
            error = host::lastError();
        }
        if (error) {
            remove();
            throw FileError(saveFailure(file, error));
        }
    }
    ~Temporary() { remove(); }
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;

    const fs::path& path() const { return path_; }
    const VersionHash& written() const { return written_; }
    // It has taken the target's place: nothing is left to remove.
    void placed() { path_.clear(); }
    void remove() {
        if (!path_.empty()) {
            std::error_code ignored;
            fs::remove(path_, ignored);
            path_.clear();
        }
    }

private:
    fs::path path_;
    VersionHash written_;
};

// The whole of bytes as content.
Content contentOf(std::string_view bytes) {
    return [bytes](ContentSink& sink) { sink.put(bytes); };
}

// The target of a save of file, which may be replaced: refused with FileError otherwise.
fs::path replaceableTarget(const fs::path& file) {
    fs::path target;
    std::error_code error = linkTarget(file, target);
    if (!error) {
        error = refusalToReplace(target);
    }
    if (error) {
        throw FileError(saveFailure(file, error));
    }
    return target;
}

void renameInto(const fs::path& file, Temporary& temporary, const fs::path& target) {
    std::error_code error;
    fs::rename(temporary.path(), target, error);
    if (error) {
        throw FileError(saveFailure(file, error));
    }
    temporary.placed();
    host::flushFolder(target.parent_path());
}

} // namespace

ContentSink::ContentSink(int handle)
    : handle_(handle), buffer_(std::make_unique_for_overwrite<char[]>(bufferSize)) {}

void ContentSink::putAcross(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t taken = std::min(bytes.size(), bufferSize - used_);
        bytes.copy(buffer_.get() + used_, taken);
        used_ += taken;
        bytes.remove_prefix(taken);
        if (used_ == bufferSize) {
            writeOut();
        }
    }
}

void ContentSink::writeOut() {
    const std::string_view out(buffer_.get(), used_);
    hash_.add(out);
    used_ = 0;
    for (std::size_t done = 0; done < out.size() && !error_;) {
        const long written = host::writeSome(handle_, out.data() + done, out.size() - done);
        if (written > 0) {
            done += static_cast<std::size_t>(written);
        } else if (written == 0 || errno != EINTR) {
            error_ = written == 0 ? std::make_error_code(std::errc::io_error) : host::lastError();
        }
    }
}

std::error_code ContentSink::finish() {
    writeOut();
    return error_;
}

void replaceWholeFile(const fs::path& file, std::string_view bytes) {
    const fs::path target = replaceableTarget(file);
    Temporary temporary(file, target, contentOf(bytes));
    renameInto(file, temporary, target);
}

Replacement replaceWholeFileSeeing(const fs::path& file, std::string_view bytes,
                                   const std::optional<FileVersion>& expected) {
    return replaceWholeFileSeeing(file, bytes, [&](const FileContent& now) {
        return holdsExpected(now, expected) ? SinceRead::unchanged : SinceRead::changed;
    });
}

namespace {

Replacement replaceSeeing(const fs::path& file, const Content& content,
                          const std::optional<FileVersion>& expected,
                          const std::function<SinceRead(const FileContent& now)>& compare) {
    const fs::path target = replaceableTarget(file);
    Temporary temporary(file, target, content);
    // As late as it can be, but the content is written and flushed by now: what another program
    // writes from here to the swap shows in what the swap displaces.
    const FileLook now =
        expected ? readWholeFileUnless(target, *expected) : FileLook{false, readWholeFile(target)};
    if (!now.expected && !now.content.bytes && !now.content.missing()) {
        throw FileError(saveFailure(file, now.content.error));
    }
    const SinceRead since = now.expected ? SinceRead::unchanged : compare(now.content);
    if (since == SinceRead::changed) {
        return {};
    }
    const bool exists = now.expected || now.content.bytes;
    std::error_code error;
    switch (host::exchange(temporary.path(), target, exists, error)) {
    case host::Swap::exchanged: {
        host::flushFolder(target.parent_path());
        // The old file is under the temporary's name now. A program that still has it open may
        // go on writing to it; what it writes is taken once it is done.
        const FileLook displaced = expected ? readSettledFileUnless(temporary.path(), *expected)
                                            : FileLook{false, readSettledFile(temporary.path())};
        if (displaced.expected) {
            return {true, std::nullopt, temporary.written()};
        }
        if (!displaced.content.bytes) {
            // Not a file (someone put a folder there in that moment): it is left as it is.
            temporary.placed();
        }
        return {true, displaced.content, temporary.written()};
    }
    case host::Swap::placed:
        temporary.placed();
        host::flushFolder(target.parent_path());
        return {
            true,
            FileContent{std::nullopt, std::make_error_code(std::errc::no_such_file_or_directory)},
            temporary.written()};
    case host::Swap::appeared:
        return {};
    case host::Swap::unsupported:
        if (error) {
            throw FileError(saveFailure(file, error));
        }
        if (since == SinceRead::appended) {
            return {}; // what was appended would be lost with the old file
        }
        break;
    }
    // Without a swap in one step, only what another program writes between the check above and
    // this rename goes unseen.
    renameInto(file, temporary, target);
    return {true, std::nullopt, temporary.written()};
}

} // namespace

Replacement
replaceWholeFileSeeing(const fs::path& file, std::string_view bytes,
                       const std::function<SinceRead(const FileContent& now)>& compare) {
    return replaceSeeing(file, contentOf(bytes), std::nullopt, compare);
}

Replacement
replaceWholeFileSeeing(const fs::path& file, const Content& content,
                       const std::optional<FileVersion>& expected,
                       const std::function<SinceRead(const FileContent& now)>& compare) {
    return replaceSeeing(file, content, expected, compare);
}

void appendToFile(const fs::path& file, std::string_view bytes) {
    if (const std::error_code error = host::appendTo(file, bytes)) {
        throw FileError(saveFailure(file, error));
    }
}

void removeStaleTemporaries(const fs::path& file) {
    // No save takes longer than this: a temporary as old as that belongs to no save at work.
    constexpr auto staleAge = std::chrono::minutes(10);
    fs::path target;
    if (linkTarget(file, target)) {
        return;
    }
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    const std::string name = target.filename().string();
    const std::string machine = host::machineTag();
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::optional<TemporaryOwner> owner =
            temporaryOwner(it->path().filename().string(), name);
        if (!owner) {
            continue;
        }
        // Another computer's came with the folder: nothing here writes it.
        const bool synced = !owner->machine.empty() && owner->machine != machine;
        const std::optional<std::chrono::seconds> age = host::ageOf(it->path());
        if (synced || !host::processAlive(owner->pid) || (age && *age > staleAge)) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

std::optional<FileIdentity> fileIdentity(const fs::path& file) {
    return host::identityOf(file);
}

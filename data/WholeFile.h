#pragma once

// Reading a file whole and replacing it whole. A replacement is atomic: the new content goes to
// a temporary file in the folder of the file (of its target, when the name is a symbolic link),
// is flushed to the disk and then renamed over the old file, so a crash or a full disk never
// leaves a half-written file behind.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

// A file that could not be written. what() is a Slovak message in Windows-1250 that names the
// file, for the window to show as it is.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Failures that the host has no error number for.
enum class FileProblem {
    notRegularFile = 1, // a pipe, a device or a socket where a file should be
    danglingLink,       // a symbolic link to nothing
    keepsChanging,      // another program changed the file at every try to save it
};
std::error_code make_error_code(FileProblem problem);
template <> struct std::is_error_code_enum<FileProblem> : std::true_type {};

// The reason for the end of a Slovak message, in Windows-1250: "na disku nie je voľné miesto".
// Never the host's own (English) text.
std::string failureReason(const std::error_code& error);

// "Súbor <path> sa nepodarilo prečítať: <reason>." and the same for a save.
std::string readFailure(const std::filesystem::path& file, const std::error_code& error);
std::string saveFailure(const std::filesystem::path& file, const std::error_code& error);

// What reading a whole file gave: its bytes, or why there are none.
struct FileContent {
    std::optional<std::string> bytes;
    std::error_code error;

    // Nothing is there by that name: the file or one of its folders does not exist (a folder
    // name taken by a file counts as that too). A dangling link is not missing: it is reported.
    bool missing() const;
};

// Reads a regular file whole and never waits: a pipe or a device in its place is reported as
// FileProblem::notRegularFile, a folder as std::errc::is_a_directory.
FileContent readWholeFile(const std::filesystem::path& file);

// The same, but only the file's first limit bytes: what is beyond them is never read.
FileContent readFileStart(const std::filesystem::path& file, std::size_t limit);

// Reads the file whole once no other program writes to it: a program that rewrites the file in
// place, or one that appends to it, is given a few seconds to finish and close it, so that
// what comes back is never half of what it writes. Where the host cannot tell, the file is
// taken once two reads a moment apart agree.
FileContent readSettledFile(const std::filesystem::path& file);

// What a file held, small enough to keep for a whole run: its length and a hash of its bytes.
struct FileVersion {
    std::size_t size = 0;
    std::size_t hash = 0;
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};
FileVersion versionOf(std::string_view bytes);

// The version of bytes that come piece by piece: the same as versionOf of them all together,
// however they are cut, without holding them together.
class VersionHash {
public:
    VersionHash& add(std::string_view bytes);
    FileVersion version() const;

private:
    void addChunk(std::string_view chunk);
    std::size_t size_ = 0;
    std::size_t hash_ = 0;
    // The start of a chunk that the next bytes complete.
    std::string pending_;
};

// What a look at a file found: that it holds what was expected, whose bytes are then not kept,
// or else what it holds.
struct FileLook {
    bool expected = false;
    FileContent content;
};
// readWholeFile, unless the file holds expected: that is found in one pass over the file in
// pieces, without holding it whole.
FileLook readWholeFileUnless(const std::filesystem::path& file, const FileVersion& expected);
// readSettledFile, unless the file holds expected once no other program writes to it.
FileLook readSettledFileUnless(const std::filesystem::path& file, const FileVersion& expected);

// Where the new content of a file goes, piece by piece: into a buffer written out whenever it
// fills, so that the content need never lie in memory whole.
class ContentSink {
public:
    explicit ContentSink(int handle);
    void put(std::string_view bytes) {
        if (bytes.size() <= bufferSize - used_) {
            bytes.copy(buffer_.get() + used_, bytes.size());
            used_ += bytes.size();
            return;
        }
        putAcross(bytes);
    }
    // Writes out what the buffer holds; the first failure, which stops the writing.
    std::error_code finish();
    const VersionHash& written() const { return hash_; }

private:
    void putAcross(std::string_view bytes);
    void writeOut();
    static constexpr std::size_t bufferSize = std::size_t{1} << 20;
    int handle_;
    // Not cleared first: a settings file of three bytes would pay for clearing a megabyte, and
    // the system gives the buffer's pages only as they are written.
    std::unique_ptr<char[]> buffer_;
    std::size_t used_ = 0;
    std::error_code error_;
    VersionHash hash_;
};
// New content for a file: it hands its bytes to the sink in order.
using Content = std::function<void(ContentSink& sink)>;

// Replaces the file (or creates it) with bytes. A symbolic link is written through: its target
// is replaced and the link stays. Refused with FileError, and the old file left whole, when the
// file is not a regular file, is a dangling link, or may not be written (a file whose mode says
// read-only is never replaced, whoever runs the program); on any failure the temporary is
// removed.
void replaceWholeFile(const std::filesystem::path& file, std::string_view bytes);

// What a replacement that minds other writers found.
struct Replacement {
    // False: the file no longer held what was expected when the new content was ready, and
    // nothing was replaced.
    bool replaced = false;
    // What the new content took the place of, read once no other program wrote to it any more:
    // nothing there (missing()), its bytes, or why it could not be read. Someone may have
    // written it in the moment between the last check and the replacement, or may still have
    // been writing to the old file then; comparing this with what was expected shows it. Not
    // known (nullopt) where the host cannot swap two files in one step: there the check just
    // before the rename is all there is.
    std::optional<FileContent> displaced;
    // The version of the new content, to be continued where bytes are appended to it.
    VersionHash written;
};

// How the file stands, against what the save read of it.
enum class SinceRead {
    unchanged,
    // Lines were added at its end: where the replacement shows what it displaced, the save can
    // take them from there and go ahead.
    appended,
    changed,
};

// The same replacement, but only while the file still holds what the save expects: the file is
// read again once the new content is ready and given to compare; when it changed, or it grew and
// the host cannot show what a replacement displaces, nothing is replaced. A file that cannot be
// read then is not replaced either: FileError.
Replacement replaceWholeFileSeeing(const std::filesystem::path& file, std::string_view bytes,
                                   const std::function<SinceRead(const FileContent& now)>& compare);
// The same while the file holds what expected says (nothing: there is no file by that name).
Replacement replaceWholeFileSeeing(const std::filesystem::path& file, std::string_view bytes,
                                   const std::optional<FileVersion>& expected);
// The same for content given in pieces. A file that holds expected is not read whole to find
// that out, and is unchanged; compare is asked only about one that does not. What the new
// content displaces is given only when it did not hold expected.
Replacement replaceWholeFileSeeing(const std::filesystem::path& file, const Content& content,
                                   const std::optional<FileVersion>& expected,
                                   const std::function<SinceRead(const FileContent& now)>& compare);

// Adds bytes at the end of the regular file, as a program that appends a line to it does.
// Throws FileError when that fails.
void appendToFile(const std::filesystem::path& file, std::string_view bytes);

// Whether content is what expected describes (nothing: no file by that name). An unreadable
// content is not known to differ.
bool holdsExpected(const FileContent& content, const std::optional<FileVersion>& expected);

// Creates the file empty unless something (even a dangling link) already has its name; then
// std::errc::file_exists.
std::error_code createEmptyFile(const std::filesystem::path& file);

// Removes the temporaries that saves of this file left behind when their program was killed
// midway; those of a save still running are kept, unless they are too old to be one (the
// number they carry may be that of an unrelated process by now). A temporary that a sync tool
// brought from another computer goes at once.
void removeStaleTemporaries(const std::filesystem::path& file);

// Which file a name leads to: the same while the file is written in place, another once a new
// file was renamed over it.
struct FileIdentity {
    unsigned long long device = 0;
    unsigned long long node = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
// Nothing where the host cannot tell, or the file cannot be reached.
std::optional<FileIdentity> fileIdentity(const std::filesystem::path& file);

// The host path as the messages show it: '/' between components, Windows-1250 bytes.
std::string displayPath(const std::filesystem::path& file);

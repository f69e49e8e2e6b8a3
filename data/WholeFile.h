#pragma once

// Reading a file whole and replacing it whole. A replacement is atomic: the new content goes to
// a temporary file in the folder of the file (of its target, when the name is a symbolic link),
// is flushed to the disk and then renamed over the old file, so a crash or a full disk never
// leaves a half-written file behind.

#include <filesystem>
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

// What a file held, small enough to keep for a whole run: its length and a hash of its bytes.
struct FileVersion {
    std::size_t size = 0;
    std::size_t hash = 0;
    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};
FileVersion versionOf(std::string_view bytes);

// Replaces the file (or creates it) with bytes. A symbolic link is written through: its target
// is replaced and the link stays. Refused with FileError, and the old file left whole, when the
// file is not a regular file, is a dangling link, or may not be written (a read-only file is
// never replaced); on any failure the temporary is removed.
void replaceWholeFile(const std::filesystem::path& file, std::string_view bytes);

// The same, but only while the file still holds what expected says (nothing: there is no file
// by that name). It is read again just before the new content takes its place; when someone
// else changed it meanwhile, nothing is replaced and false comes back. A file that cannot be
// read then is not replaced either: FileError.
bool replaceWholeFileIfUnchanged(const std::filesystem::path& file, std::string_view bytes,
                                 const std::optional<FileVersion>& expected);

// Creates the file empty unless something (even a dangling link) already has its name; then
// std::errc::file_exists.
std::error_code createEmptyFile(const std::filesystem::path& file);

// Removes the temporaries that saves of this file left behind when their program was killed
// midway; those of a save still running are kept.
void removeStaleTemporaries(const std::filesystem::path& file);

// The host path as the messages show it: '/' between components, Windows-1250 bytes.
std::string displayPath(const std::filesystem::path& file);

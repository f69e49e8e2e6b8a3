#pragma once

// What the whole-file reads and replacements need of the host, one file per system:
// HostFilesPosix.cpp and HostFilesWindows.cpp. Only WholeFile.cpp includes this.

#include "data/WholeFile.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace host {

std::error_code lastError();

// A new file, created exclusively and opened for writing; -1 and errno when that fails.
int openNew(const std::filesystem::path& file);
long writeSome(int handle, const char* bytes, std::size_t count);
int flushToDisk(int handle);
int closeFile(int handle);
int processId();
// Eight hex digits that tell this computer from others sharing a folder through a sync tool.
std::string machineTag();
// Whether a process of that number runs; never this one.
bool processAlive(int pid);

// A user who made the file readable by others (or by nobody else) keeps that after a save.
void keepPermissionsOf(const std::filesystem::path& file, int handle);
// Makes a rename in the folder durable; the new content is complete either way.
void flushFolder(const std::filesystem::path& folder);

// Why a save must not put a new file in place of the regular file target: its mode says it is
// not to be written. Decided by the mode the user gave it, not by whether this process could
// write it anyway (root can).
std::error_code writeRefusal(const std::filesystem::path& target);

// A regular file's first at most limit bytes (all of it without a limit), never waiting: a pipe
// or a device in its place is reported as FileProblem::notRegularFile.
FileContent readRegularFile(const std::filesystem::path& file,
                            std::optional<std::size_t> limit = std::nullopt);

// The same file read in pieces of a fixed buffer, each handed to piece as it comes.
std::error_code readRegularFileInPieces(const std::filesystem::path& file,
                                        const std::function<void(std::string_view)>& piece);

// Whether some process holds the file open for writing: an in-place save still at work, or an
// appender between its write and its close. Nothing when the host cannot tell for this file.
std::optional<bool> openForWriting(const std::filesystem::path& file);

// Writes bytes at the end of the regular file in one piece.
std::error_code appendTo(const std::filesystem::path& file, std::string_view bytes);

// How long ago the entry was last written; nothing when it cannot be told.
std::optional<std::chrono::seconds> ageOf(const std::filesystem::path& entry);

// The device and node the name leads to; nothing where the host has no such numbers.
std::optional<FileIdentity> identityOf(const std::filesystem::path& file);

// How a new file took the place of the old one.
enum class Swap {
    // The two changed places in one step: the old one is now under the temporary's name.
    exchanged,
    // There was no old file, and none appeared meanwhile.
    placed,
    // A file appeared where there was none: nothing was moved.
    appeared,
    // The host cannot exchange two files here; the caller renames as before.
    unsupported,
};
// Puts temporary in target's place in one step, keeping what was there under temporary's name.
// targetExists says what the caller last saw there.
Swap exchange(const std::filesystem::path& temporary, const std::filesystem::path& target,
              bool targetExists, std::error_code& error);

} // namespace host

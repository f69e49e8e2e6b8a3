#pragma once

// Reading a file whole and replacing it whole. A replacement is atomic: the new content goes to
// a temporary file in the same folder, is flushed to the disk and then renamed over the old
// file, so a crash or a full disk never leaves a half-written file behind.

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// A file that could not be written. what() is a Slovak message in Windows-1250 that names the
// file, for the window to show as it is.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The bytes of the file, or nothing when it cannot be opened or read.
std::optional<std::string> readWholeFile(const std::filesystem::path& file);

// Replaces the file (or creates it) with bytes. On failure the old file is left whole, the
// temporary is removed and FileError is thrown.
void replaceWholeFile(const std::filesystem::path& file, std::string_view bytes);

// The host path as the messages show it: '/' between components, Windows-1250 bytes.
std::string displayPath(const std::filesystem::path& file);

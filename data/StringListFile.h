#pragma once

// A text file as a list of lines, loaded and saved whole, the way the master list and the
// settings are read and the reminder file is written.

#include "data/PackedLines.h"
#include "data/WholeFile.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Empty lines cost a whole string each: where they mean nothing, a file of millions of bare
// line ends must not take gigabytes.
enum class EmptyLines { keep, drop };

// Splits at CR LF, CR or LF; a line end at the very end adds no empty line.
std::vector<std::string> splitLines(std::string_view bytes, EmptyLines empty = EmptyLines::keep);
// The same split into one buffer.
PackedLines splitPackedLines(std::string_view bytes, EmptyLines empty = EmptyLines::keep);
// A file's non-empty lines, split as splitPackedLines splits them, in the file's own buffer:
// the lines move up over their line ends, so no second copy of a large file is made.
struct SplitInPlace {
    PackedLines lines;
    // joinsTo(lines, bytes): the bytes were exactly what a save of the lines writes.
    bool asSaved = false;
};
SplitInPlace splitNonEmptyInPlace(std::string bytes);

// Every line followed by CR LF, the last one included.
std::string joinLines(const std::vector<std::string>& lines);
std::string joinLines(const PackedLines& lines);
// Whether joinLines(lines) would give exactly these bytes; builds nothing.
bool joinsTo(const PackedLines& lines, std::string_view bytes);

// The lines of the file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::string>> loadLines(std::string_view systemPath,
                                                  EmptyLines empty = EmptyLines::keep);
// Replaces the file atomically with the lines; throws FileError and leaves the old file whole
// when that fails.
void saveLines(std::string_view systemPath, const std::vector<std::string>& lines);

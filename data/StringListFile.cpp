#include "data/StringListFile.h"

#include "data/Paths.h"

#include <algorithm>
#include <cstring>

namespace {

// The first CR or LF ends a line; CR LF is one line end. memchr finds both far faster than a
// test of every byte, and the next LF is looked for again only once it has been passed.
template <typename Visit>
void forEachLineOf(std::string_view bytes, EmptyLines empty, Visit visit) {
    const char* const end = bytes.data() + bytes.size();
    const char* start = bytes.data();
    const char* lineFeed = nullptr;
    const auto find = [](const char* from, const char* to, char c) {
        const void* found = std::memchr(from, c, static_cast<std::size_t>(to - from));
        return found != nullptr ? static_cast<const char*>(found) : to;
    };
    while (start < end) {
        if (lineFeed == nullptr || lineFeed < start) {
            lineFeed = find(start, end, '\n');
        }
        const char* const stop = find(start, lineFeed, '\r');
        if (stop > start || empty == EmptyLines::keep) {
            visit(std::string_view(start, static_cast<std::size_t>(stop - start)));
        }
        if (stop == end) {
            break;
        }
        start = stop + 1;
        if (*stop == '\r' && start < end && *start == '\n') {
            ++start;
        }
    }
}

} // namespace

std::vector<std::string> splitLines(std::string_view bytes, EmptyLines empty) {
    std::vector<std::string> lines;
    forEachLineOf(bytes, empty, [&lines](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

PackedLines splitPackedLines(std::string_view bytes, EmptyLines empty) {
    // One pass to count, so that neither buffer grows while it is filled.
    std::size_t count = 0;
    std::size_t size = 0;
    forEachLineOf(bytes, empty, [&](std::string_view line) {
        ++count;
        size += line.size();
    });
    PackedLines lines;
    lines.reserve(count, size);
    forEachLineOf(bytes, empty, [&lines](std::string_view line) { lines.push_back(line); });
    return lines;
}

SplitInPlace splitNonEmptyInPlace(std::string bytes) {
    // Counting the line ends first took longer than the split. A reminder line with its line
    // end takes some forty bytes: room for one in twenty-four seldom has to grow, and what is
    // never written of a large block takes no memory, only address space.
    std::vector<std::size_t> ends;
    ends.reserve(bytes.size() / 24 + 16);
    char* const base = bytes.data();
    std::size_t kept = 0;
    // Where the next line starts if every line so far ended in CR LF and none was empty.
    std::size_t savedNext = 0;
    bool asSaved = true;
    // Each line goes to where the lines before it end, which is never after where it starts,
    // and the split reads on only past the line and its line end.
    forEachLineOf(bytes, EmptyLines::drop, [&](std::string_view line) {
        const auto start = static_cast<std::size_t>(line.data() - base);
        const std::size_t end = start + line.size();
        asSaved = asSaved && start == savedNext && bytes.compare(end, 2, "\r\n") == 0;
        savedNext = end + 2;
        std::memmove(base + kept, line.data(), line.size());
        kept += line.size();
        ends.push_back(kept);
    });
    asSaved = asSaved && savedNext == bytes.size();
    return {PackedLines(std::move(bytes), std::move(ends)), asSaved};
}

std::string joinLines(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines) {
        size += line.size() + 2;
    }
    std::string bytes;
    bytes.reserve(size);
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::string joinLines(const PackedLines& lines) {
    std::string bytes;
    bytes.reserve(lines.byteCount() + 2 * lines.size());
    for (const std::string_view line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

bool joinsTo(const PackedLines& lines, std::string_view bytes) {
    if (bytes.size() != lines.byteCount() + 2 * lines.size()) {
        return false;
    }
    std::size_t at = 0;
    for (const std::string_view line : lines) {
        if (bytes.compare(at, line.size(), line) != 0 ||
            bytes.compare(at + line.size(), 2, "\r\n") != 0) {
            return false;
        }
        at += line.size() + 2;
    }
    return true;
}

std::optional<std::vector<std::string>> loadLines(std::string_view systemPath, EmptyLines empty) {
    const FileContent content = readWholeFile(hostPath(systemPath));
    if (!content.bytes) {
        return std::nullopt;
    }
    return splitLines(*content.bytes, empty);
}

void saveLines(std::string_view systemPath, const std::vector<std::string>& lines) {
    replaceWholeFile(hostPath(systemPath), joinLines(lines));
}

#include "StringListFile.h"

#include "Paths.h"

#include <algorithm>

namespace {

template <typename Visit>
void forEachLineOf(std::string_view bytes, EmptyLines empty, Visit visit) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        // A plain scan: find_first_of looks for each of its characters apart.
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r') {
            ++end;
        }
        if (end > start || empty == EmptyLines::keep) {
            visit(bytes.substr(start, end - start));
        }
        if (end == bytes.size()) {
            break;
        }
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') {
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

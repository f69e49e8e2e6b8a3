#include "StringListFile.h"

#include "Paths.h"

#include <algorithm>

std::vector<std::string> splitLines(std::string_view bytes, EmptyLines empty) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        if (end > start || empty == EmptyLines::keep) {
            lines.emplace_back(bytes.substr(start, end - start));
        }
        if (end == bytes.size()) {
            break;
        }
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') {
            ++start;
        }
    }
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

#include "StringListFile.h"

#include "Paths.h"

#include <algorithm>

std::vector<std::string> splitLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        lines.emplace_back(bytes.substr(start, end - start));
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
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

std::optional<std::vector<std::string>> loadLines(std::string_view systemPath) {
    const std::optional<std::string> bytes = readWholeFile(hostPath(systemPath));
    if (!bytes) {
        return std::nullopt;
    }
    return splitLines(*bytes);
}

void saveLines(std::string_view systemPath, const std::vector<std::string>& lines) {
    replaceWholeFile(hostPath(systemPath), joinLines(lines));
}

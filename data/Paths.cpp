#include "data/Paths.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

char asciiUpper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return asciiUpper(x) == asciiUpper(y);
           });
}

std::string asciiUpperCase(std::string_view name) {
    std::string upper(name);
    std::transform(upper.begin(), upper.end(), upper.begin(), asciiUpper);
    return upper;
}

std::vector<std::string_view> components(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        // Without a further separator find_first_of gives npos, which min cuts to the path's end;
        // start then passes the size and the loop ends. Separators in a row yield no empty part.
        const std::size_t end = std::min(path.find_first_of("\\/", start), path.size());
        if (end > start) {
            parts.push_back(path.substr(start, end - start));
        }
        start = end + 1;
    }
    return parts;
}

#ifndef _WIN32
// The name of an entry of folder that equals name but for letter case. An exact match wins;
// among several others the smallest name, so the choice does not depend on directory order.
std::optional<std::string> existingName(const fs::path& folder, std::string_view name) {
    const fs::path where = folder.empty() ? fs::path(".") : folder;
    std::error_code error;
    if (fs::exists(where / std::string(name), error)) {
        return std::string(name);
    }
    std::optional<std::string> found;
    // A folder that cannot be opened sets error instead of throwing, and the name counts as not
    // existing.
    for (fs::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        const std::string entry = it->path().filename().string();
        if (sameIgnoringAsciiCase(entry, name) && (!found || entry < *found)) {
            found = entry;
        }
    }
    return found;
}
#endif

} // namespace

fs::path driveCFolder() {
#ifdef _WIN32
    return fs::path("C:\\");
#else
    // An empty WINEPREFIX counts as unset.
    if (const char* prefix = std::getenv("WINEPREFIX"); prefix && *prefix) {
        return fs::path(prefix) / "drive_c";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : "") / ".wine" / "drive_c";
#endif
}

fs::path hostPath(std::string_view systemPath) {
    return hostPath(systemPath, fs::path());
}

fs::path hostPath(std::string_view systemPath, const fs::path& base) {
#ifdef _WIN32
    // The host is the system these names were made for.
    return base / fs::path(std::string(systemPath));
#else
    fs::path result = base;
    std::string_view rest = systemPath;
    // A C: name drops base and starts at the drive's root, with or without a separator after the
    // colon.
    if (rest.size() >= 2 && rest[1] == ':' && asciiUpper(rest[0]) == 'C') {
        result = driveCFolder();
        rest.remove_prefix(2);
    }
    bool matching = true;
    for (const std::string_view part : components(rest)) {
        if (part == "." || part == "..") {
            result /= std::string(part);
            continue;
        }
        std::optional<std::string> name;
        if (matching) {
            // The first part not found ends the lookups for the rest: without a DATA folder,
            // data\x.ano becomes DATA/X.ANO.
            name = existingName(result, part);
            matching = name.has_value();
        }
        result /= name ? *name : asciiUpperCase(part);
    }
    return result;
#endif
}

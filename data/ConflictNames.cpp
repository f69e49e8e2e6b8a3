#include "data/ConflictNames.h"

#include <algorithm>
#include <regex>
#include <string>

namespace fs = std::filesystem;

namespace {

bool sameLetters(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

// What a tool puts between the name and its extension.
const std::regex& conflictMarker() {
    static const std::regex marker(
        // Syncthing, once or more; its oldest versions left out the device.
        R"((\.sync-conflict-\d{8}-\d{6}(-[0-9a-z]{7})?)+)"
        // Nextcloud, ownCloud and Dropbox: "conflicted copy" inside one pair of brackets, which
        // a Dropbox counter " (1)" may follow inside.
        R"(| \(([^()]* )?conflicted copy [^()]*( \(\d+\))?\))"
        // Nextcloud and ownCloud before 2.5.
        R"(|_conflict-\d{8}-\d{6})"
        // Seafile.
        R"(| \(SFConflict [^()]+\))",
        std::regex::icase | std::regex::optimize);
    return marker;
}

} // namespace

bool isConflictCopyName(std::string_view entry, std::string_view fileName) {
    const std::size_t dot = fileName.rfind('.');
    const std::string_view stem =
        dot == std::string_view::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    const std::string_view extension = fileName.substr(stem.size());
    if (entry.size() <= fileName.size() || !sameLetters(entry.substr(0, stem.size()), stem) ||
        !sameLetters(entry.substr(entry.size() - extension.size()), extension)) {
        return false;
    }
    const std::string middle(
        entry.substr(stem.size(), entry.size() - stem.size() - extension.size()));
    return std::regex_match(middle, conflictMarker());
}

std::vector<fs::path> conflictCopiesOf(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const std::string name = file.filename().string();
    std::vector<fs::path> copies;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (isConflictCopyName(it->path().filename().string(), name)) {
            copies.push_back(it->path());
        }
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

#include "data/Settings.h"

#include "data/ConflictNames.h"
#include "data/Paths.h"
#include "data/StringListFile.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

void writeSettingsText(std::string_view text) {
    try {
        replaceWholeFile(hostPath(settingsFilePath), text);
    } catch (const FileError&) {
    }
    removeSettingsLeftovers();
}

} // namespace

SettingsState settingsForFirstLine(std::string_view firstLine) {
    if (firstLine == "1 1") {
        return {true, true, true};
    }
    if (firstLine == "0 0") {
        return {false, false, false};
    }
    if (firstLine == "0 1") {
        return {false, false, true};
    }
    return {true, true, false};
}

std::optional<SettingsState> readSettingsAtStartup() {
    // Only the first line counts, and a first line longer than this is none of the known texts
    // however it goes on: a huge file costs the start nothing.
    constexpr std::size_t readLimit = 256;
    removeStaleTemporaries(hostPath(settingsFilePath));
    const FileContent content = readFileStart(hostPath(settingsFilePath), readLimit);
    if (!content.bytes) {
        writeSettingsText("1 1");
        return std::nullopt;
    }
    removeSettingsLeftovers();
    const std::vector<std::string> lines = splitLines(*content.bytes);
    return settingsForFirstLine(lines.empty() ? std::string_view() : lines.front());
}

std::string settingsText(bool checkBox1, bool checkBox2) {
    return std::string(checkBox1 ? "1" : "0") + " " + (checkBox2 ? "1" : "0");
}

void writeSettings(bool checkBox1, bool checkBox2) {
    writeSettingsText(settingsText(checkBox1, checkBox2));
}

void removeSettingsLeftovers() {
    const fs::path file = hostPath(settingsFilePath);
    removeStaleTemporaries(file);
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        return; // nothing of its own to win over a copy
    }
    for (const fs::path& copy : conflictCopiesOf(file)) {
        if (fs::is_regular_file(fs::symlink_status(copy, error))) {
            fs::remove(copy, error);
        }
    }
}

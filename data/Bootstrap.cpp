#include "Bootstrap.h"

#include "Collation.h"
#include "Paths.h"
#include "StringListFile.h"
#include "Text.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

void createDataFolder() {
    createFolder(hostPath(dataDirectoryPath));
}

// The file is there but cannot be read: starting with an empty list would soon save that
// empty list over it.
void refuseUnreadableReminderFile() {
    const fs::path file = hostPath(reminderFilePath);
    std::error_code error;
    if (fs::status(file, error).type() != fs::file_type::not_found) {
        throw StartupError(text::fromUtf8("Súbor ") + displayPath(file) +
                           text::fromUtf8(" sa nepodarilo prečítať."));
    }
}

// The lines were read, so the run can go on with them if the file cannot be rewritten; the
// first change the user saves reports that failure.
void saveIfPossible(const std::vector<std::string>& lines) {
    try {
        saveLines(reminderFilePath, lines);
    } catch (const FileError&) {
    }
}

} // namespace

void createFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    std::error_code ignored;
    if (!fs::is_directory(folder, ignored)) {
        throw StartupError(text::fromUtf8("Priečinok ") + displayPath(folder) +
                           text::fromUtf8(" sa nepodarilo vytvoriť") +
                           (error ? ": " + text::fromUtf8(error.message()) : std::string()));
    }
}

std::vector<std::string> bootstrapReminderFile() {
    if (std::optional<std::vector<std::string>> lines = loadLines(reminderFilePath)) {
        sortLines(*lines);
        saveIfPossible(*lines);
        return std::move(*lines);
    }
    refuseUnreadableReminderFile();

    const std::optional<std::vector<std::string>> legacy = loadLines(legacyReminderFilePath);
    std::vector<std::string> master = legacy.value_or(std::vector<std::string>());
    sortLines(master);
    createDataFolder();
    // The legacy file goes only once its lines are safely in the new one.
    try {
        saveLines(reminderFilePath, master);
    } catch (const FileError& failure) {
        throw StartupError(failure.what());
    }
    if (legacy) {
        std::error_code ignored;
        fs::remove(hostPath(legacyReminderFilePath), ignored);
    }
    return master;
}

std::vector<std::string> cleanReminderFile(const std::vector<std::string>& master) {
    std::vector<std::string> kept;
    std::copy_if(master.begin(), master.end(), std::back_inserter(kept),
                 [](const std::string& line) { return !line.empty(); });
    sortLines(kept);
    saveIfPossible(kept);
    return kept;
}

std::vector<std::string> prepareReminderFile() {
    return cleanReminderFile(bootstrapReminderFile());
}

#pragma once

// Preparing the reminder file at start-up: make sure the data folder and the file exist,
// import a reminder file left by an earlier installation on drive C, and drop empty lines.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// The program cannot start on its reminders: the data folder cannot be created, or the reminder
// file can be neither read nor created. what() is a Slovak message in Windows-1250 naming the
// path. The file is never overwritten in that case.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates folder and the folders above it where missing; throws StartupError when it is not
// there afterwards.
void createFolder(const std::filesystem::path& folder);

// Loads the reminder file, or imports and then deletes the legacy file when the data folder
// holds none, or creates an empty one; saves the lines back in sorted order and returns them.
std::vector<std::string> bootstrapReminderFile();

// Drops the empty lines of master (a line of blanks stays), saves the rest over the reminder
// file and returns it, sorted.
std::vector<std::string> cleanReminderFile(const std::vector<std::string>& master);

// Both steps, in order: the master list's content at start-up.
std::vector<std::string> prepareReminderFile();

#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// A fresh temporary folder that is the working directory for the life of the object, with the
// Wine prefix pointed at a "wine" folder inside it; the old working directory, prefix and files
// are put back or removed afterwards.
class TempWorkDir {
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir&) = delete;
    TempWorkDir& operator=(const TempWorkDir&) = delete;

    const std::filesystem::path& path() const { return root_; }
    // The host folder that stands for the drive C: (created on demand).
    std::filesystem::path driveC() const;

    // Whole-file helpers; contents are raw bytes. write creates the parent folders.
    void write(const std::filesystem::path& relative, std::string_view bytes) const;
    std::string read(const std::filesystem::path& relative) const;
    bool exists(const std::filesystem::path& relative) const;

private:
    std::filesystem::path root_;
    std::filesystem::path previous_;
    std::string previousPrefix_;
    bool hadPrefix_ = false;
};

// False for a user whom file modes do not stop (root): tests of read-only and unreadable files
// then skip here and run under an unprivileged user in CI.
bool permissionsApplyToThisUser();

// The names of the entries of folder, sorted.
std::vector<std::string> namesIn(const std::filesystem::path& folder);

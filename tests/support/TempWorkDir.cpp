/*
 * Gives a test a folder of its own and moves the whole process into it, then undoes that on
 * destruction. The working directory and the environment belong to the process, so objects that
 * overlap must be destroyed in reverse order of creation, each putting back what it found. The
 * file helpers take relative paths from the folder and absolute ones as they are.
 */
#include "tests/support/TempWorkDir.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

TempWorkDir::TempWorkDir() : previous_(fs::current_path()) {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
        const fs::path candidate =
            fs::temp_directory_path() / ("kvetolik-test-" + std::to_string(random()));
        // False means the name is already taken, and another number is tried; other errors throw.
        if (fs::create_directory(candidate)) {
            root_ = candidate;
        }
    }
    if (root_.empty()) {
        throw std::runtime_error("cannot create a temporary working directory");
    }
    // Copied before setenv, which may invalidate the pointer. The flag tells an unset variable
    // from an empty one.
    if (const char* prefix = std::getenv("WINEPREFIX")) {
        hadPrefix_ = true;
        previousPrefix_ = prefix;
    }
    setenv("WINEPREFIX", (root_ / "wine").c_str(), 1);
    fs::current_path(root_);
}

TempWorkDir::~TempWorkDir() {
    std::error_code ignored;
    // Errors are ignored from here on, since a destructor must not throw.
    fs::current_path(previous_, ignored);
    if (hadPrefix_) {
        setenv("WINEPREFIX", previousPrefix_.c_str(), 1);
    } else {
        unsetenv("WINEPREFIX");
    }
    // A test may have made the folder read-only, and its entries could then not be removed.
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(root_, ignored);
}

fs::path TempWorkDir::driveC() const {
    const fs::path drive = root_ / "wine" / "drive_c";
    fs::create_directories(drive);
    return drive;
}

void TempWorkDir::write(const fs::path& relative, std::string_view bytes) const {
    const fs::path target = relative.is_absolute() ? relative : root_ / relative;
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this catches it too.
    if (!out) {
        throw std::runtime_error("cannot write " + target.string());
    }
}

std::string TempWorkDir::read(const fs::path& relative) const {
    const fs::path target = relative.is_absolute() ? relative : root_ / relative;
    std::ifstream in(target, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + target.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool TempWorkDir::exists(const fs::path& relative) const {
    return fs::exists(relative.is_absolute() ? relative : root_ / relative);
}

bool permissionsApplyToThisUser() {
    TempWorkDir probe;
    probe.write("probe", "");
    fs::permissions(probe.path() / "probe", fs::perms::owner_read);
    // Opening for append needs write permission, which the mode just set denies; success means
    // modes do not bind this user.
    return !std::ofstream(probe.path() / "probe", std::ios::app);
}

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order.
    std::sort(names.begin(), names.end());
    return names;
}

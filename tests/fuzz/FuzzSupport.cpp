/*
 * Gives a fuzz run a private directory and turns a failed property into an abort. Entering the
 * folder changes the working directory of the whole process, and the write and read helpers use
 * the relative path DATA, so they reach the private files only after that call.
 */
#include "tests/fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

namespace fuzz {

void enterScratchFolder() {
    const fs::path base = fs::is_directory("/dev/shm") && access("/dev/shm", W_OK) == 0
                              ? fs::path("/dev/shm")
                              : fs::temp_directory_path();
    std::string folder = (base / "kvetolik-fuzz-XXXXXX").string();
    // Replaces the six X's in place, so the string names the real folder only from here on.
    if (mkdtemp(folder.data()) == nullptr) {
        fail("cannot make a scratch folder");
    }
    fs::create_directory(fs::path(folder) / "DATA");
    fs::current_path(folder);
    // Drive C stays inside too, so no legacy file of the host is ever imported.
    setenv("WINEPREFIX", (fs::path(folder) / "wine").c_str(), 1);
    // The folder goes when the run ends, however it ends but a crash.
    static const std::string removeAtExit = folder;
    std::atexit([] {
        // The error codes keep the exit handler from throwing.
        std::error_code ignored;
        fs::current_path("/", ignored);
        fs::remove_all(removeAtExit, ignored);
    });
}

void writeDataFile(const char* name, std::string_view bytes) {
    std::ofstream out(fs::path("DATA") / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        fail("cannot write the input file");
    }
}

std::string readDataFile(const char* name) {
    std::ifstream in(fs::path("DATA") / name, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void fail(const char* what) {
    std::fprintf(stderr, "property failed: %s\n", what);
    std::abort();
}

} // namespace fuzz

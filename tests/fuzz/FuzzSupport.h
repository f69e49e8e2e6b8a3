#pragma once

// What the fuzz targets share: a working directory of their own for the files they read, and a
// check that stops the run loudly when a property fails.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// Makes a fresh working directory (on tmpfs where the host has one, so the saves cost little)
// with a DATA folder, and enters it. Called once, from LLVMFuzzerInitialize.
void enterScratchFolder();

// Replaces DATA/<name> with bytes, written plainly (not through the code under test).
void writeDataFile(const char* name, std::string_view bytes);
std::string readDataFile(const char* name);

inline std::string_view bytesOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Reports what failed and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] void fail(const char* what);
inline void check(bool holds, const char* what) {
    if (!holds) {
        fail(what);
    }
}

} // namespace fuzz

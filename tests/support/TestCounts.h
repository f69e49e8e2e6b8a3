#pragma once

#include <cstddef>
#include <cstdlib>

// How many rounds a long test runs: the number in the environment variable, else fallback.
// The sanitizer build sets smaller counts, as everything there takes many times longer.
inline std::size_t countFromEnvironment(const char* variable, std::size_t fallback) {
    const char* value = std::getenv(variable);
    return value && *value ? std::strtoul(value, nullptr, 10) : fallback;
}

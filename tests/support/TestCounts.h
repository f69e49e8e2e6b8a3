#pragma once

#include <cstddef>
#include <cstdlib>

// How many rounds a long test runs: the number in the environment variable, else the build's
// default. Under the address sanitizer a fork and a large list take many times longer, so that
// build runs the smaller count; the plain build runs the full one.
inline std::size_t countFromEnvironment(const char* variable, std::size_t plain,
                                        std::size_t sanitized) {
    if (const char* value = std::getenv(variable); value && *value) {
        return std::strtoul(value, nullptr, 10);
    }
#if defined(__SANITIZE_ADDRESS__)
    (void)plain;
    return sanitized;
#else
    (void)sanitized;
    return plain;
#endif
}

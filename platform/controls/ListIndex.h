#pragma once

// A line index outside a list is a fault of the handler that asked: it ends the handler with
// the general error report, as reading past a list's end always has.

#include "data/Text.h"

#include <stdexcept>
#include <string>

namespace platform {

inline void checkLineIndex(int index, int count) {
    if (index < 0 || index >= count) {
        throw std::out_of_range(
            text::fromUtf8("Index zoznamu mimo rozsahu (" + std::to_string(index) + ")."));
    }
}

} // namespace platform

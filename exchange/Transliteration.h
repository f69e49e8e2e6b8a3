#pragma once

// Text from other programs (UTF-8) carried into the reminder file's Windows-1250. The letters the
// code page has stay as they are; others become their nearest Latin letters ("ñ" n, "æ" ae,
// Cyrillic and Greek in Latin letters), never "?"; what has no letters at all (emoji, symbols,
// marks left over) goes, with the blanks around it joined into one. Line breaks and tabs become
// blanks, other control characters go.

#include <string>
#include <string_view>

namespace exchange {

std::string windows1250Of(std::string_view utf8);

// The same, cut to the length of a reminder text.
std::string reminderTextOf(std::string_view utf8);

} // namespace exchange

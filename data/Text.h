#pragma once

// Every text the program handles is Windows-1250: one byte per character, held in std::string.
// The conversion to Unicode is lossless for all 256 byte values: the five bytes the code page
// leaves undefined map to the C1 control of the same number, so any file survives a round trip.

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The Unicode character that a Windows-1250 byte stands for.
char32_t toUnicode(unsigned char byte);

// The Windows-1250 byte of a Unicode character, or nothing when the code page cannot hold it.
std::optional<unsigned char> toWindows1250(char32_t character);

inline bool hasWindows1250Form(char32_t character) {
    return toWindows1250(character).has_value();
}

// UTF-8 to Windows-1250 and back. fromUtf8 replaces what the code page cannot hold (and
// malformed UTF-8) by '?'; it lets the sources write Slovak texts as they read.
std::string fromUtf8(std::string_view utf8);
std::string toUtf8(std::string_view windows1250);

// UTF-16 in and out, for the boundary with ICU and the window toolkit.
std::u16string toUtf16(std::string_view windows1250);
// Returns nothing when a character has no Windows-1250 form.
std::optional<std::string> fromUtf16(std::u16string_view utf16);

} // namespace text

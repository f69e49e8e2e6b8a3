/*
 * Converts text between Windows-1250 bytes and UTF-8 or UTF-16, taking each character through its
 * Unicode code point. One table serves both directions: toUnicode indexes it by byte, and
 * toWindows1250 searches it for the character. Because its values are all different, every byte
 * survives the trip to Unicode and back. Characters outside the code page become question marks
 * when they come from UTF-8, but make the whole conversion fail when they come from UTF-16.
 */
#include "data/Text.h"

#include <array>

namespace text {
namespace {

// Bytes 0x80 to 0xFF; below 0x80 the code page is ASCII. Undefined bytes (0x81, 0x83, 0x88,
// 0x90, 0x98) keep their own number as a C1 control.
constexpr std::array<char16_t, 128> upperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// The character's size picks the sequence length, and each byte after the first carries six bits.
// U+010C takes the second branch: 0x010C >> 6 is 4, giving C4, and the low six bits give 8C.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Decodes one UTF-8 sequence at pos; a malformed one yields nothing and skips one byte.
std::optional<char32_t> nextUtf8(std::string_view s, std::size_t& pos) {
    // Needs pos below s.size(). The cast matters where char is signed: a byte from 0x80 up would
    // be negative and pass the ASCII test.
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int extra = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        // A continuation byte with no lead before it ends up here, as do F8 to FF.
        return std::nullopt;
    }
    // Must come before the loop, which reads extra bytes without looking for the end.
    if (pos + extra > s.size()) {
        pos = s.size();
        return std::nullopt;
    }
    for (int i = 0; i < extra; ++i) {
        const auto b = static_cast<unsigned char>(s[pos]);
        // The offending byte stays unread, so the next call takes it as a lead: C4 41 gives
        // nothing, then the letter A.
        if ((b & 0xC0) != 0x80) {
            return std::nullopt;
        }
        c = (c << 6) | (b & 0x3F);
        ++pos;
    }
    return c;
}

} // namespace

char32_t toUnicode(unsigned char byte) {
    return byte < 0x80 ? char32_t{byte} : char32_t{upperHalf[byte - 0x80]};
}

std::optional<unsigned char> toWindows1250(char32_t character) {
    if (character < 0x80) {
        return static_cast<unsigned char>(character);
    }
    // The index found is the byte's distance from 0x80: U+010C stands at 72, which gives 0xC8.
    for (std::size_t i = 0; i < upperHalf.size(); ++i) {
        if (upperHalf[i] == character) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::string fromUtf8(std::string_view utf8) {
    std::string out;
    // Enough for the whole result, since every pass reads at least one byte and writes exactly
    // one.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto c = nextUtf8(utf8, pos);
        const auto byte = c ? toWindows1250(*c) : std::nullopt;
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

std::string toUtf8(std::string_view windows1250) {
    std::string out;
    // Only an estimate: characters from U+0800 up, such as U+20AC, take three bytes, and the
    // string then grows.
    out.reserve(windows1250.size() * 2);
    for (const char ch : windows1250) {
        appendUtf8(out, toUnicode(static_cast<unsigned char>(ch)));
    }
    return out;
}

std::u16string toUtf16(std::string_view windows1250) {
    std::u16string out;
    out.reserve(windows1250.size());
    for (const char ch : windows1250) {
        // The cast loses nothing, as the table holds 16-bit values; each byte becomes exactly one
        // unit.
        out += static_cast<char16_t>(toUnicode(static_cast<unsigned char>(ch)));
    }
    return out;
}

std::optional<std::string> fromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (const char16_t unit : utf16) {
        // A surrogate is never a Windows-1250 character, so no pair needs joining.
        const auto byte = toWindows1250(unit);
        if (!byte) {
            // What was converted so far is dropped, so a caller can tell failure from empty input,
            // which gives an empty string.
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

} // namespace text

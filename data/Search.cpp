#include "data/Search.h"

#include <array>

namespace {

constexpr unsigned char foldDiacritic(unsigned char code) {
    switch (code) {
    case 138: // Š
    case 154: // š
        return 's';
    case 141: // Ť
    case 157: // ť
        return 't';
    case 142: // Ž
    case 158: // ž
        return 'z';
    case 188: // Ľ
    case 190: // ľ
    case 197: // Ĺ
    case 229: // ĺ
        return 'l';
    case 192: // Ŕ
    case 224: // ŕ
    case 216: // Ř
    case 248: // ř
        return 'r';
    case 193: // Á
    case 225: // á
    case 196: // Ä
    case 228: // ä
        return 'a';
    case 200: // Č
    case 232: // č
        return 'c';
    case 201: // É
    case 204: // Ě
    case 233: // é
    case 236: // ě
        return 'e';
    case 205: // Í
    case 237: // í
        return 'i';
    case 207: // Ď
    case 239: // ď
        return 'd';
    case 210: // Ň
    case 242: // ň
        return 'n';
    case 211: // Ó
    case 243: // ó
    case 212: // Ô
    case 244: // ô
        return 'o';
    case 218: // Ú
    case 250: // ú
    case 217: // Ů
    case 249: // ů
        return 'u';
    case 221: // Ý
    case 253: // ý
        return 'y';
    default:
        return code;
    }
}

// What each code is compared as: A to Z made small, then the accents folded away.
constexpr std::array<unsigned char, 256> comparedAs = [] {
    std::array<unsigned char, 256> table{};
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<unsigned char>(code);
        table[byte] = foldDiacritic(byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte);
    }
    return table;
}();

unsigned char compared(char c) {
    return comparedAs[static_cast<unsigned char>(c)];
}

} // namespace

unsigned char FoldDiacritic(unsigned char code) {
    return foldDiacritic(code);
}

SearchQuery::SearchQuery(std::string_view typed) {
    folded_.reserve(typed.size());
    for (const char c : typed) {
        folded_ += static_cast<char>(compared(c));
    }
}

bool SearchQuery::foundIn(std::string_view line) const {
    if (line.empty() || line.size() < folded_.size()) {
        return false;
    }
    const std::size_t last = line.size() - folded_.size();
    for (std::size_t start = 0; start <= last; ++start) {
        std::size_t matched = 0;
        while (matched < folded_.size() &&
               compared(line[start + matched]) == static_cast<unsigned char>(folded_[matched])) {
            ++matched;
        }
        if (matched == folded_.size()) {
            return true;
        }
    }
    return false;
}

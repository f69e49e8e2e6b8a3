/*
 * Turns a file's bytes into UTF-8 once and splits them into physical lines, which the other
 * methods then address by index. The lines are views into the decoded bytes, so those must stay
 * unchanged while the lines are in use. Folds are not undone here: a caller takes a content line
 * as the range from its start to endOfContentLine. The free functions at the end each look at a
 * single physical line.
 */
#include "exchange/ContentLines.h"

#include <algorithm>
#include <cctype>

namespace exchange {
namespace {

// A lead byte tells the length, then six bits go in each following byte: U+00E9 gives C3 A9.
// Surrogates are not checked here, so fromUtf16 replaces lone ones first.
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

// UTF-16 after its mark, as UTF-8; a lone surrogate becomes U+FFFD, an odd last byte goes.
std::string fromUtf16(std::string_view bytes, bool bigEndian) {
    std::string out;
    out.reserve(bytes.size());
    const auto unit = [&](std::size_t i) -> char32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        char32_t c = unit(i);
        if (c >= 0xD800 && c < 0xDC00 && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // Each half carries ten bits: D83C DF89 gives 0x10000 + 0xF000 + 0x389 = U+1F389.
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                i += 2;
            } else {
                // Only the high half is replaced; i stays, so the unit after it is read on its
                // own.
                c = 0xFFFD;
            }
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        appendUtf8(out, c);
    }
    return out;
}

// Only a mark at the very start selects UTF-16; bytes without one pass unchanged.
std::string decoded(std::string bytes) {
    const std::string_view view(bytes);
    if (view.starts_with("\xEF\xBB\xBF")) {
        return bytes.substr(3);
    }
    if (view.starts_with("\xFF\xFE")) {
        return fromUtf16(view.substr(2), false);
    }
    if (view.starts_with("\xFE\xFF")) {
        return fromUtf16(view.substr(2), true);
    }
    return bytes;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) {
        s.remove_suffix(1);
    }
    return s;
}

std::string upper(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// The value of a "KEY:VALUE" line whose key is key (any case), upper-cased; empty otherwise.
std::string valueAfter(std::string_view line, std::string_view key) {
    // The length test comes first because the colon is read at key.size(). The key itself must be
    // in upper case, as only the line's letters are raised.
    if (line.size() <= key.size() || line[key.size()] != ':') {
        return {};
    }
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(line[i])) != key[i]) {
            return {};
        }
    }
    return upper(trimmed(line.substr(key.size() + 1)));
}

} // namespace

// bytes_ is filled before the body runs, so the views point into the decoded text. A line end at
// the file's end adds no empty line after it.
ContentLines::ContentLines(std::string bytes) : bytes_(decoded(std::move(bytes))) {
    const std::string_view all(bytes_);
    std::size_t start = 0;
    while (start < all.size()) {
        const std::size_t end = all.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines_.push_back(all.substr(start));
            break;
        }
        lines_.push_back(all.substr(start, end - start));
        // CR LF counts as one end; taken as two it would put an empty line between a line and its
        // fold, and continues() would end the content line there.
        start = end + (all[end] == '\r' && end + 1 < all.size() && all[end + 1] == '\n' ? 2 : 1);
    }
}

bool ContentLines::continues(std::size_t index) const {
    const std::string_view line = lines_[index];
    return index > 0 && !line.empty() && (line.front() == ' ' || line.front() == '\t');
}

std::size_t ContentLines::endOfContentLine(std::size_t index) const {
    // Steps past the starting line untested, so the result is always beyond index, and size() at
    // the file's end.
    ++index;
    while (index < lines_.size() && continues(index)) {
        ++index;
    }
    return index;
}

std::string ContentLines::text(std::size_t begin, std::size_t end) const {
    std::string out;
    for (std::size_t i = begin; i < end; ++i) {
        out += lines_[i];
        out += '\n';
    }
    return out;
}

std::string beginOf(std::string_view line) {
    return valueAfter(line, "BEGIN");
}

std::string endOf(std::string_view line) {
    return valueAfter(line, "END");
}

std::string propertyName(std::string_view line) {
    // The name is cut off before the dot is sought, so dots in parameters or the value don't
    // count: "item1.TEL;TYPE=x.y:1" gives "TEL".
    std::size_t end = line.find_first_of(";:");
    if (end == std::string_view::npos) {
        end = line.size();
    }
    std::string_view name = line.substr(0, end);
    if (const std::size_t dot = name.rfind('.'); dot != std::string_view::npos) {
        name.remove_prefix(dot + 1);
    }
    return upper(trimmed(name));
}

} // namespace exchange

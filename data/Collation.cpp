#include "Collation.h"

#include "Text.h"

#include <unicode/coll.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <stdexcept>

namespace {

icu::Collator& slovakCollator() {
    static const std::unique_ptr<icu::Collator> collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Collator> made(
            icu::Collator::createInstance(icu::Locale("sk"), status));
        // Secondary strength tells á from a but not A from a; non-ignorable blanks and punctuation
        // keep "  5" before " 15".
        if (made) {
            made->setStrength(icu::Collator::SECONDARY);
            made->setAttribute(UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, status);
        }
        if (!made || U_FAILURE(status)) {
            throw std::runtime_error(std::string("the Slovak collation is not available: ") +
                                     u_errorName(status));
        }
        return made;
    }();
    return *collator;
}

icu::UnicodeString unicode(std::string_view windows1250) {
    const std::u16string utf16 = text::toUtf16(windows1250);
    return icu::UnicodeString(utf16.data(), static_cast<int32_t>(utf16.size()));
}

} // namespace

int compareLines(std::string_view a, std::string_view b) {
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult result = slovakCollator().compare(unicode(a), unicode(b), status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("collation failed: ") + u_errorName(status));
    }
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

std::string sortKey(std::string_view line) {
    const icu::UnicodeString text = unicode(line);
    std::string key(64 + 4 * line.size(), '\0');
    auto* bytes = reinterpret_cast<uint8_t*>(key.data());
    int32_t length = slovakCollator().getSortKey(text, bytes, static_cast<int32_t>(key.size()));
    if (length > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<std::size_t>(length));
        bytes = reinterpret_cast<uint8_t*>(key.data());
        length = slovakCollator().getSortKey(text, bytes, length);
    }
    // The key ends in a zero byte that no other byte of it equals; drop it.
    key.resize(length > 0 ? static_cast<std::size_t>(length - 1) : 0);
    return key;
}

void sortLines(std::vector<std::string>& lines) {
    std::vector<std::string> keys;
    keys.reserve(lines.size());
    for (const std::string& line : lines) {
        keys.push_back(sortKey(line));
    }
    std::vector<std::size_t> order(lines.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    for (const std::size_t index : order) {
        sorted.push_back(std::move(lines[index]));
    }
    lines = std::move(sorted);
}

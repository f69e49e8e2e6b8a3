/*
 * Converts texts between Windows-1250 and Qt's strings by way of UTF-16, and tells whether a
 * string would fit the code page.
 */
#include "platform/base/QtText.h"

#include "data/Text.h"

#include <QList>

namespace platform {

QString toQString(std::string_view windows1250) {
    const std::u16string utf16 = text::toUtf16(windows1250);
    return QString::fromUtf16(utf16.data(), static_cast<qsizetype>(utf16.size()));
}

std::string fromQString(const QString& text) {
    const std::u16string_view utf16(reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<std::size_t>(text.size()));
    // The view borrows the string's own buffer, so no copy is made for the usual case where the
    // whole text converts exactly.
    if (std::optional<std::string> exact = text::fromUtf16(utf16)) {
        return *std::move(exact);
    }
    // Character by character, so that one foreign character costs one byte, not the text.
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // UCS-4 joins surrogate pairs, so an emoji held as two UTF-16 units becomes one '?', not two.
    for (const char32_t character : text.toUcs4()) {
        const std::optional<unsigned char> byte = text::toWindows1250(character);
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

bool fitsWindows1250(const QString& text) {
    for (const char32_t character : text.toUcs4()) {
        if (!text::hasWindows1250Form(character)) {
            return false;
        }
    }
    return true;
}

} // namespace platform

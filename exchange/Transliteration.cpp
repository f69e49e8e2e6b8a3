#include "exchange/Transliteration.h"

#include "data/NewReminder.h"
#include "data/Text.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <memory>
#include <optional>
#include <utility>

namespace exchange {
namespace {

// Made once per run, and only when a text needs it: building one reads its rules.
const icu::Transliterator* transliterator(const char* id) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(
        icu::Transliterator::createInstance(id, UTRANS_FORWARD, status));
    return U_SUCCESS(status) ? made.release() : nullptr;
}

const icu::Transliterator* toLatin() {
    static const icu::Transliterator* const instance = transliterator("Any-Latin");
    return instance;
}

const icu::Transliterator* toAscii() {
    static const icu::Transliterator* const instance = transliterator("Latin-ASCII");
    return instance;
}

bool isBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The byte of a character the code page holds as a letter or sign; the C1 controls, which it
// holds only to keep files whole, are none.
std::optional<unsigned char> byteOf(char32_t c) {
    return isControl(c) ? std::nullopt : text::toWindows1250(c);
}

icu::UnicodeString transliterated(const icu::Transliterator* by, icu::UnicodeString text) {
    if (by) {
        by->transliterate(text);
    }
    return text;
}

// Builds the text character by character; a character that goes takes the blanks on one of its
// sides with it, so "A 🎉 B" becomes "A B" and "🎉 Oslava" "Oslava".
class Builder {
public:
    void add(char32_t c) {
        // CR LF is one line break, and one blank.
        const bool afterReturn = std::exchange(afterReturn_, c == '\r');
        if (c == '\n' && afterReturn) {
            return;
        }
        if (isBlank(c)) {
            c = ' ';
            if (dropped_ && (out_.empty() || out_.back() == ' ')) {
                return;
            }
        } else if (isControl(c)) {
            return;
        }
        const std::optional<unsigned char> byte = byteOf(c);
        if (!byte) {
            drop();
            return;
        }
        out_ += static_cast<char>(*byte);
        dropped_ = false;
    }
    void drop() { dropped_ = true; }
    std::string take() {
        if (dropped_ && !out_.empty() && out_.back() == ' ') {
            out_.pop_back();
        }
        return std::move(out_);
    }

private:
    std::string out_;
    bool dropped_ = false;
    bool afterReturn_ = false;
};

// A run of characters the code page lacks: in Latin letters, and what is still not in the code
// page in plain ones.
void addForeign(Builder& out, const icu::UnicodeString& run) {
    const icu::UnicodeString latin = transliterated(toLatin(), run);
    for (int32_t i = 0; i < latin.length(); i = latin.moveIndex32(i, 1)) {
        const auto c = static_cast<char32_t>(latin.char32At(i));
        if (byteOf(c) || isBlank(c) || isControl(c)) {
            out.add(c);
            continue;
        }
        const icu::UnicodeString plain = transliterated(toAscii(), icu::UnicodeString(UChar32(c)));
        bool kept = false;
        for (int32_t j = 0; j < plain.length(); j = plain.moveIndex32(j, 1)) {
            const auto p = static_cast<char32_t>(plain.char32At(j));
            if (byteOf(p)) {
                out.add(p);
                kept = true;
            }
        }
        if (!kept) {
            out.drop();
        }
    }
}

} // namespace

std::string windows1250Of(std::string_view utf8) {
    icu::UnicodeString text = icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
    // "e" and a combining acute are the é that the code page has.
    UErrorCode status = U_ZERO_ERROR;
    if (const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status); U_SUCCESS(status)) {
        icu::UnicodeString composed = nfc->normalize(text, status);
        if (U_SUCCESS(status)) {
            text = std::move(composed);
        }
    }
    Builder out;
    icu::UnicodeString foreign;
    for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
        const auto c = static_cast<char32_t>(text.char32At(i));
        // Scripts are transliterated by the run, so that a word keeps its context.
        if (!byteOf(c) && !isBlank(c) && !isControl(c)) {
            foreign.append(UChar32(c));
            continue;
        }
        if (!foreign.isEmpty()) {
            addForeign(out, foreign);
            foreign.remove();
        }
        out.add(c);
    }
    if (!foreign.isEmpty()) {
        addForeign(out, foreign);
    }
    return out.take();
}

std::string reminderTextOf(std::string_view utf8) {
    std::string text = windows1250Of(utf8);
    if (text.size() > static_cast<std::size_t>(reminderTextLimit)) {
        text.resize(reminderTextLimit);
    }
    return text;
}

} // namespace exchange

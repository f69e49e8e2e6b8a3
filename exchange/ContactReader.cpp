/*
 * Reads the birthdays out of a vCard file and turns each into a yearly reminder entry.
 * ContactsImport walks the content lines: readCard gathers the few properties it needs into a
 * Card, and run then refuses the card, counts it as having no birthday, or passes it to take.
 * Property values are unfolded, then decoded, then converted to UTF-8 while the card is read;
 * unescaping waits until nameOf, when the card's version is known. The results collect in the
 * ReadEntries that readContacts returns.
 */
#include "exchange/ContactReader.h"

#include "data/Text.h"
#include "exchange/Transliteration.h"
#include "exchange/YearlyDay.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

namespace exchange {
namespace {

std::string w(std::string_view utf8) {
    return text::fromUtf8(utf8);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // toupper is undefined for negative values, hence the casts for letters above 0x7F.
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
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

// Splits at separator outside double quotes.
std::vector<std::string_view> splitOutsideQuotes(std::string_view s, char separator) {
    // The parts are views into s, which must outlive them. TEL;TYPE="a;b";PREF=1 gives three
    // parts, and an empty s gives one empty part.
    std::vector<std::string_view> parts;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') {
            quoted = !quoted;
        } else if (s[i] == separator && !quoted) {
            parts.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(s.substr(start));
    return parts;
}

// The position of the colon that ends a property's name and parameters.
std::size_t valueColon(std::string_view line) {
    // Quoted parameter values may hold colons: in ADR;LABEL="a:b":x the result is 15, not the 12
    // of the colon inside the quotes.
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') {
            quoted = !quoted;
        } else if (line[i] == ':' && !quoted) {
            return i;
        }
    }
    return std::string_view::npos;
}

bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto lead = static_cast<unsigned char>(s[i]);
        std::size_t extra = 0;
        if (lead < 0x80) {
            extra = 0;
        } else if ((lead & 0xE0) == 0xC0 && lead >= 0xC2) {
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0 && lead <= 0xF4) {
            extra = 3;
        } else {
            return false;
        }
        // i + extra is the index of the character's last byte. A lone 0xC3 at the end of the text
        // has i + 1 equal to the size and fails here, before the loop could read past the end.
        if (i + extra >= s.size() && extra > 0) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += extra + 1;
    }
    return true;
}

// Takes either case and gives -1 for a character that is no hexadecimal digit, which the decoder
// uses as its test.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
}

std::string decodedQuotedPrintable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Only "=" with two hexadecimal digits after it is decoded, so "=41" becomes "A"; any
        // other "=" is kept as it stands. Soft line breaks are gone by now, as valueLines removes
        // them while joining the lines.
        if (s[i] == '=' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// Bytes in the named character set as UTF-8; without a known one, UTF-8 where they are that,
// else Windows-1250, the code page of this program's users.
std::string utf8Of(const std::string& bytes, const std::string& charset) {
    // An unknown character set name or a failed conversion does not lose the value: it falls
    // through to the guess at the end.
    if (!charset.empty() && !equalsIgnoringCase(charset, "UTF-8")) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open(charset.c_str(), &status);
        if (U_SUCCESS(status)) {
            // Owned only after a successful open, and closed on both ways out of this block.
            const std::unique_ptr<UConverter, void (*)(UConverter*)> owned(converter, ucnv_close);
            icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), converter,
                                    status);
            if (U_SUCCESS(status)) {
                std::string out;
                text.toUTF8String(out);
                return out;
            }
        }
    }
    return isValidUtf8(bytes) ? bytes : text::toUtf8(bytes);
}

// The text components of a value (N has five, parted by ";"), unescaped: vCard 3.0 and 4.0
// escape "\," "\;" "\\" and "\n"; 2.1 only "\;".
std::vector<std::string> componentsOf(std::string_view value, bool version21) {
    // Starts with one component, so even an empty value has a first one, which textOf relies on.
    // "Novák;Ján" gives two.
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A backslash that is the last character, or that starts no known escape, is kept as
        // ordinary text.
        if (c == '\\' && i + 1 < value.size()) {
            const char next = value[i + 1];
            if (next == ';' || (!version21 && (next == ',' || next == '\\'))) {
                parts.back() += next;
                ++i;
                continue;
            }
            if (!version21 && (next == 'n' || next == 'N')) {
                // An escaped line break becomes a blank, so that the name stays on one line.
                parts.back() += ' ';
                ++i;
                continue;
            }
        }
        if (c == ';') {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

// A value of one text component, unescaped.
std::string textOf(std::string_view value, bool version21) {
    const std::vector<std::string> parts = componentsOf(value, version21);
    std::string text = parts.front();
    // A semicolon left unescaped in a single-component value is not a separator there, so the
    // pieces are joined again: "Novák; Ján" comes back whole.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        text += ';' + parts[i];
    }
    return text;
}

// What readCard found in one card. The texts are UTF-8 but still escaped, and an empty optional
// means that the property did not occur. complete and unended both stay false when the file stops
// in the middle of the card.
struct Card {
    bool version21 = false;
    std::optional<std::string> formattedName;
    std::optional<std::string> name;
    std::optional<std::string> birthday;
    bool complete = false;
    // It lost its END: the next card began first.
    bool unended = false;
};

// Keeps references to the lines and to the result, so both must outlive it; readContacts uses it
// for a single run.
class ContactsImport {
public:
    ContactsImport(const ContentLines& lines, ReadEntries& out) : lines_(lines), out_(out) {}

    void run() {
        std::size_t i = 0;
        std::size_t withoutBirthday = 0;
        while (i < lines_.size()) {
            if (beginOf(lines_[i]) != "VCARD") {
                // Whatever stands between cards is skipped together with its folded lines.
                i = lines_.endOfContentLine(i);
                continue;
            }
            Card card;
            i = readCard(i + 1, card);
            // Counts every card, also those without a birthday, so the number in a refusal is the
            // card's position in the file.
            ++number_;
            // Damage is tested first: a card that was cut off may have lost its BDAY and must not
            // be counted as one without a birthday.
            if (card.unended) {
                refuse(card, w("kontakt nemá koniec (END:VCARD)"));
            } else if (!card.complete) {
                refuse(card, w("kontakt na konci súboru je neúplný, súbor je odrezaný"));
            } else if (!card.birthday) {
                ++withoutBirthday;
            } else {
                take(card);
            }
        }
        if (withoutBirthday > 0) {
            out_.notes.push_back(w("Kontakty bez dátumu narodenín: ") +
                                 std::to_string(withoutBirthday));
        }
    }

private:
    static std::string nameOf(const Card& card) {
        if (card.formattedName) {
            const std::string text = textOf(*card.formattedName, card.version21);
            // An FN of nothing but blanks counts as missing, and the name is then built from N.
            if (const std::string_view name = trimmed(text); !name.empty()) {
                return std::string(name);
            }
        }
        if (!card.name) {
            return {};
        }
        // Family; given; additional; prefixes; suffixes: read as "Ing. Ján Peter Novák PhD."
        std::vector<std::string> parts = componentsOf(*card.name, card.version21);
        // Fills up a short N and cuts a long one, so that the fixed indexes below exist.
        parts.resize(5);
        std::string name;
        // "Novák;Ján;Peter;Ing.;PhD." is taken in the order Ing., Ján, Peter, Novák, PhD.; empty
        // parts add no extra blank.
        for (const int index : {3, 1, 2, 0, 4}) {
            std::string part = parts[static_cast<std::size_t>(index)];
            // A component may hold several values parted by commas: "Peter,Karol" becomes "Peter
            // Karol".
            std::replace(part.begin(), part.end(), ',', ' ');
            if (const std::string_view piece = trimmed(part); !piece.empty()) {
                if (!name.empty()) {
                    name += ' ';
                }
                name += piece;
            }
        }
        return name;
    }

    void refuse(const Card& card, std::string reason) {
        std::string entry = w("kontakt č. ") + std::to_string(number_);
        // The name is added only when something visible is left of it, so that a nameless card
        // does not show empty quotation marks.
        if (const std::string name = reminderTextOf(nameOf(card));
            name.find_first_not_of(' ') != std::string::npos) {
            entry += ' ' + w("„") + name + w("“");
        }
        out_.refused.push_back({std::move(entry), std::move(reason)});
    }

    void take(const Card& card) {
        const std::string name = nameOf(card);
        if (name.empty()) {
            refuse(card, w("kontakt nemá meno (FN ani N)"));
            return;
        }
        const std::optional<Birthday> day = birthdayOf(*card.birthday);
        if (!day) {
            std::string shown = reminderTextOf(*card.birthday);
            refuse(card, w("dátum narodenín „") + shown + w("“ nie je platný dátum"));
            return;
        }
        // "Narodeniny " is plain ASCII, so it can be joined to the UTF-8 name before
        // reminderTextOf takes the whole text.
        out_.entries.push_back({day->day, day->month, reminderTextOf("Narodeniny " + name)});
    }

    // Reads the card's lines from index up to its END, or to the end of the file; gives the
    // line after it.
    std::size_t readCard(std::size_t index, Card& card) {
        int nested = 0;     // cards inside this one (2.1's AGENT), passed over
        bool agent = false; // the line before was an AGENT whose card follows
        while (index < lines_.size()) {
            const std::string_view line = lines_[index];
            if (const std::string begin = beginOf(line); begin == "VCARD") {
                // A BEGIN is a nested card only straight after an AGENT line or within another
                // nested card. Otherwise the index stays on it, so that run reads it as the next
                // card.
                if (!agent && nested == 0) {
                    card.unended = true; // the next card: this one lost its END
                    return index;
                }
                ++nested;
                agent = false;
                index = lines_.endOfContentLine(index);
                continue;
            }
            if (endOf(line) == "VCARD") {
                index = lines_.endOfContentLine(index);
                // The value before the decrement decides: at 1 the END closes a nested card and
                // reading goes on, at 0 it closes this card.
                if (nested-- == 0) {
                    card.complete = true;
                    return index;
                }
                continue;
            }
            const std::size_t colon = valueColon(line);
            if (colon == std::string_view::npos) {
                // A continuation, a blank line, the lines of a photo that were not folded.
                ++index;
                continue;
            }
            const std::string name = propertyName(line);
            // Only an AGENT with an empty value announces a card on the following lines. Each
            // further property line sets the flag anew, which clears a stale one.
            agent = name == "AGENT" && trimmed(line.substr(colon + 1)).empty();
            // Properties of a nested card belong to another person and must not overwrite this
            // card's name or birthday.
            const bool wanted =
                nested == 0 && (name == "VERSION" || name == "FN" || name == "N" || name == "BDAY");
            const std::vector<std::string_view> parameters =
                splitOutsideQuotes(line.substr(0, colon), ';');
            bool quotedPrintable = false;
            std::string charset;
            // Starts at 1 because the first part is the property's name.
            for (std::size_t p = 1; p < parameters.size(); ++p) {
                const std::string_view parameter = trimmed(parameters[p]);
                const std::size_t equals = parameter.find('=');
                // 2.1 allows the bare value, as in N;QUOTED-PRINTABLE:, so a parameter without "="
                // is tried as an encoding. One such as HOME then matches nothing and has no
                // effect.
                const std::string_view key =
                    equals == std::string_view::npos ? "ENCODING" : parameter.substr(0, equals);
                const std::string_view value =
                    equals == std::string_view::npos ? parameter : parameter.substr(equals + 1);
                if (equalsIgnoringCase(key, "ENCODING") &&
                    equalsIgnoringCase(value, "QUOTED-PRINTABLE")) {
                    quotedPrintable = true;
                } else if (equalsIgnoringCase(key, "CHARSET")) {
                    charset = std::string(value);
                }
            }
            std::string raw(line.substr(colon + 1));
            // Unwanted properties go through here too, without a value to fill: their continuation
            // lines may hold a colon and would otherwise be read as properties.
            index = valueLines(index, quotedPrintable, wanted ? &raw : nullptr, card.version21);
            if (!wanted) {
                continue;
            }
            // Quoted-printable stands for bytes, not characters, so it is decoded before the
            // character set is applied.
            std::string value =
                utf8Of(quotedPrintable ? decodedQuotedPrintable(raw) : raw, charset);
            // A repeated VERSION, FN or N replaces the earlier one, while the first BDAY is kept.
            if (name == "VERSION") {
                card.version21 = trimmed(value) == "2.1";
            } else if (name == "FN") {
                card.formattedName = std::move(value);
            } else if (name == "N") {
                card.name = std::move(value);
            } else if (!card.birthday) {
                card.birthday = std::move(value);
            }
        }
        return index;
    }

    // The line after the property that starts at index: its folded lines, and for quoted-
    // printable the lines after each soft break ("=" at a line's end). Appends them to value
    // when it is given.
    std::size_t valueLines(std::size_t index, bool quotedPrintable, std::string* value,
                           bool version21) {
        std::string_view current = lines_[index];
        ++index;
        while (index < lines_.size()) {
            const std::string_view next = lines_[index];
            // Tested before folding, since the line after a soft break need not begin with a blank
            // and keeps the one it has.
            if (quotedPrintable && current.ends_with('=')) {
                if (value) {
                    // Removes the "=" of the soft break: "=C3=" followed by "=A1" becomes
                    // "=C3=A1".
                    value->pop_back();
                    *value += next;
                }
            } else if (lines_.continues(index)) {
                if (value) {
                    // 2.1 folds before a blank that stays; 3.0 and 4.0 add the blank.
                    *value += version21 ? next : next.substr(1);
                }
            } else {
                break;
            }
            // The next soft break is looked for on the line just added, so a value may run over
            // any number of lines.
            current = next;
            ++index;
        }
        return index;
    }

    const ContentLines& lines_;
    ReadEntries& out_;
    std::size_t number_ = 0;
};

// False for an empty text, which is how birthdayOf refuses a value in none of its forms.
bool allDigits(std::string_view s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Expects digits only, at most four here, so the sum cannot overflow.
int number(std::string_view digits) {
    int value = 0;
    for (const char c : digits) {
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace

std::optional<Birthday> birthdayOf(std::string_view value) {
    value = trimmed(value);
    // The time of day is dropped: "19850412T103000Z" is read as "19850412".
    if (const std::size_t time = value.find_first_of("Tt"); time != std::string_view::npos) {
        value = value.substr(0, time);
    }
    std::optional<int> year;
    std::string digits;
    // The forms without a year: "--0412" and "--04-12" both leave the digits "0412".
    if (value.starts_with("--")) {
        value.remove_prefix(2);
        if (value.size() == 5 && value[2] == '-') {
            digits = std::string(value.substr(0, 2)) + std::string(value.substr(3));
        } else if (value.size() == 4) {
            digits = std::string(value);
        }
    } else if (value.size() == 10 && value[4] == '-' && value[7] == '-') {
        digits = std::string(value.substr(0, 4)) + std::string(value.substr(5, 2)) +
                 std::string(value.substr(8));
    } else if (value.size() == 8) {
        digits = std::string(value);
    }
    if (!allDigits(digits)) {
        return std::nullopt;
    }
    // Eight digits begin with the year. Once it is cut off, both kinds hold four digits, the month
    // before the day: "19850412" leaves "0412", which is day 12 of month 4.
    if (digits.size() == 8) {
        year = number(std::string_view(digits).substr(0, 4));
        digits.erase(0, 4);
    }
    const Birthday day{number(std::string_view(digits).substr(2)),
                       number(std::string_view(digits).substr(0, 2))};
    if (day.month < 1 || day.month > 12 || day.day < 1 || day.day > longestMonth(day.month)) {
        return std::nullopt;
    }
    // 1900 divides by 100 but not by 400, so 29.2.1900 is refused, while 29.2.2000 is taken.
    // Without a year this test does not apply.
    const bool leap = year && ((*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0);
    if (year && day.month == 2 && day.day == 29 && !leap) {
        return std::nullopt; // no such day in that year
    }
    return day;
}

// A file whose cards hold no birthdays is no failure: the entries stay empty and a note gives the
// count.
ReadEntries readContacts(const ContentLines& lines) {
    ReadEntries out;
    out.kind = w("kontakty (vCard)");
    ContactsImport(lines, out).run();
    return out;
}

} // namespace exchange

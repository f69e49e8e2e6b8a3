#pragma once

// The search of the reminder lines: a typed text is found in a line whatever the case of the
// letters A to Z and the accents of the Slovak and Czech letters. Texts are Windows-1250 bytes.

#include <string>
#include <string_view>

// The letter a Windows-1250 character is compared as: every accented Slovak and Czech letter,
// capital or small, becomes its plain small letter (Č and č become c); every other code,
// A to Z included, stays itself.
unsigned char FoldDiacritic(unsigned char code);

// A search text, folded once, to be looked for in many lines.
class SearchQuery {
public:
    explicit SearchQuery(std::string_view typed);

    // Whether the line holds the text as one unbroken run, comparing after folding both sides.
    // An empty line is never found; an empty text finds every other line. Allocates nothing.
    bool foundIn(std::string_view line) const;

private:
    std::string folded_;
};

#include "data/Search.h"

#include "data/Text.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

TEST(FoldDiacritic, FoldsEverySlovakAndCzechLetterAndKeepsEveryOtherCode) {
    // Both cases of each accented letter, as the letters read; A to Z are not touched here.
    const struct {
        const char* letters;
        char plain;
    } rows[] = {
        {"Šš", 's'},   {"Ťť", 't'},   {"Žž", 'z'},   {"ĽľĹĺ", 'l'}, {"ŔŕŘř", 'r'},
        {"ÁáÄä", 'a'}, {"Čč", 'c'},   {"ÉĚéě", 'e'}, {"Íí", 'i'},   {"Ďď", 'd'},
        {"Ňň", 'n'},   {"ÓóÔô", 'o'}, {"ÚúŮů", 'u'}, {"Ýý", 'y'},
    };
    std::map<int, char> folded;
    for (const auto& row : rows) {
        for (const char code : text::fromUtf8(row.letters)) {
            folded[static_cast<unsigned char>(code)] = row.plain;
        }
    }
    ASSERT_EQ(folded.size(), 40u);
    // The capitals that fold like their small letters: Ä, Ô, Ř, Ů.
    for (const int capital : {196, 212, 216, 217}) {
        EXPECT_EQ(folded.count(capital), 1u) << capital;
    }

    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<unsigned char>(code);
        const auto found = folded.find(code);
        const unsigned char expected =
            found != folded.end() ? static_cast<unsigned char>(found->second) : byte;
        EXPECT_EQ(FoldDiacritic(byte), expected) << "code " << code;
    }
}

TEST(SearchQuery, FindsTheTextWhateverItsCaseAndAccents) {
    const struct {
        const char* typed;
        const char* line;
        bool found;
    } cases[] = {
        {"cernik", " 12  3 Čerňík", true},
        {"CERNIK", " 12  3 Čerňík", true},
        {"čerňík", " 12  3 Cernik", true},
        {"ČERŇÍK", " 12  3 cernik", true},
        {"cernika", " 12  3 Čerňík", false},
        // A run that fails part way does not hide one that starts inside it.
        {"aab", "  1  1 xaaab", true},
        {"ab", "  1  1 aab", true},
        // The date fields are part of the line.
        {"12", " 12  3 Kino", true},
        {"12", "  3 12 Kino", true},
        {"12", "  1  2 Kino", false},
        {"12", "  1  2 Izba 12", true},
        {" 5  5 ", "  5  5 Mama", true},
        // Small letters with accents find the plain ones, and the other way round.
        {"ä", "  1  1 a", true},
        {"ä", "  1  1 á", true},
        {"a", "  1  1 Ä", true},
        {"Ä", "  1  1 ä", true},
        {"ÄTA", "  1  1 Äta", true},
        {"ÔSMY", "  1  1 ôsmy", true},
        {"ŘÍJEN", "  1  1 říjen", true},
        {"ŮL", "  1  1 ůl", true},
        // Letters that are not Slovak or Czech keep their accents.
        {"o", "  1  1 ö", false},
        {"ö", "  1  1 ö", true},
        {"Ö", "  1  1 ö", false},
        // An empty text finds every line that has a character; an empty line is never found.
        {"", "  1  1 x", true},
        {"", " ", true},
        {"", "", false},
        {"x", "", false},
        {"dlhší text", "  1  1 dlhší", false},
    };
    for (const auto& c : cases) {
        const SearchQuery query(text::fromUtf8(c.typed));
        EXPECT_EQ(query.foundIn(text::fromUtf8(c.line)), c.found)
            << '"' << c.typed << "\" in \"" << c.line << '"';
    }
}

TEST(SearchQuery, ComparesEachLineOnItsOwn) {
    // The text begins at the end of one line and goes on at the start of the next.
    const SearchQuery query(text::fromUtf8("mama  2"));
    EXPECT_FALSE(query.foundIn(text::fromUtf8("  1  5 Mama")));
    EXPECT_FALSE(query.foundIn(text::fromUtf8("  2  5 Kino")));
    EXPECT_TRUE(query.foundIn(text::fromUtf8("  1  5 Mama  2  5 Kino")));
}

} // namespace

#include "data/TitleText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TitleFromTodayLine, TakesTheTextOfALineAsTheDayListsLayItOut) {
    const std::string line =
        "30.4.  Zub" + std::string(1, '\xE1') + "r" + std::string(59, ' ') + "Piatok";
    EXPECT_EQ(TitleFromTodayLine(line), "Zub\xE1r");
    EXPECT_EQ(TitleFromTodayLine("1.5.  Mama"), "Mama");
    EXPECT_EQ(TitleFromTodayLine("1.5."), "");
}

TEST(TitleFromTodayLine, SkipsTheLinesOwnPrefixOfEveryLength) {
    // The character after the prefix's blank is skipped whatever it is, so "5.3. Bez" loses its B.
    // A three-digit day or a missing blank means there is no prefix, and the line is kept from its
    // start.
    const struct {
        const char* line;
        const char* title;
    } cases[] = {
        {"5.3.  Mama", "Mama"},
        {"15.3.  Zubar", "Zubar"},
        {"5.12.  Mikulas", "Mikulas"},
        {"15.12.  Vianoce", "Vianoce"},
        {"-1.5.  Zle", "Zle"},
        {"-9.-9.  Zle", "Zle"},
        {"5.3. Bez", "ez"},
        {"5.3.  ", ""},
        {"0.0.  Nula", "Nula"},
        // No date prefix (the dedication of the hidden sequence): from the start.
        {"Venovane vsetkym", "Venovane vsetkym"},
        {"123.4.  X", "123.4.  X"},
        {"5.3.X", "5.3.X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TitleFromTodayLine(c.line), c.title) << '"' << c.line << '"';
    }
}

TEST(TitleFromTodayLine, EndsBeforeThreeBlanksOrAtPosition55) {
    const std::string text(60, 'x');
    // The cut is fixed in the line, not in the title: 6 characters of prefix plus 50, or 8 plus
    // 48, both make 56.
    EXPECT_EQ(TitleFromTodayLine("5.3.  " + text), std::string(50, 'x'));
    EXPECT_EQ(TitleFromTodayLine("15.12.  " + text), std::string(48, 'x'));
    EXPECT_EQ(TitleFromTodayLine("5.3.  Obed   s mamou"), "Obed");
    EXPECT_EQ(TitleFromTodayLine("5.3.  Obed  s mamou"), "Obed  s mamou");
}

// The tick hands over only the start of a line: the title of the start is the title of the line.
TEST(TitleFromTodayLine, ReadsNothingOfALineBeyondItsReach) {
    // A blank at position 55 ends the title there only when the next two are blanks too.
    const std::string head = "5.3.  " + std::string(49, 'x');
    const std::string lines[] = {
        head + "   yPiatok",
        head + "  yPiatok",
        head + " y  Piatok",
        head + "y   Piatok",
        head + std::string(100, ' ') + "Piatok",
        "15.12.  " + std::string(47, 'x') + "   Piatok",
        "15.12.  " + std::string(47, 'x') + "  xPiatok",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE('"' + line + '"');
        ASSERT_GT(line.size(), titleLineReach);
        EXPECT_EQ(TitleFromTodayLine(line.substr(0, titleLineReach)), TitleFromTodayLine(line));
    }
    EXPECT_EQ(TitleFromTodayLine(head + "   y"), std::string(49, 'x'));
    EXPECT_EQ(TitleFromTodayLine(head + "  y"), std::string(49, 'x') + ' ');
}

} // namespace

#include "Collation.h"
#include "Text.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <clocale>
#include <cstdlib>
#include <locale>

namespace {

struct Ordered {
    const char* before; // UTF-8 in the source, Windows-1250 in the test
    const char* after;
};

// Each pair in the order a Slovak reader expects.
const Ordered slovakOrder[] = {
    {"  5  3 Zubár", " 15  3 Zubár"}, // a blank before a digit
    {" ", "0"},
    {"9", "a"},
    {"a", "á"},
    {"á", "b"},
    {"áno", "anz"}, // the accent weighs only when the letters tie
    {"c", "č"},
    {"cz", "ča"}, // č is a letter of its own
    {"č", "d"},
    {"h", "ch"},
    {"hz", "cha"}, // ch is a letter of its own, after h
    {"ch", "i"},
    {"d", "ch"},
    {"zubar", "Zubár"},
    {"Auto", "banka"},
    {"s", "š"},
    {"sz", "ša"},
    {"z", "ž"},
};

bool orderHolds(const Ordered& pair) {
    const std::string a = text::fromUtf8(pair.before);
    const std::string b = text::fromUtf8(pair.after);
    return compareLines(a, b) < 0 && compareLines(b, a) > 0 && sortKey(a) < sortKey(b);
}

TEST(Collation, FollowsTheSlovakAlphabet) {
    for (const Ordered& pair : slovakOrder) {
        EXPECT_TRUE(orderHolds(pair)) << pair.before << " < " << pair.after;
    }
}

TEST(Collation, IgnoresLetterCase) {
    const char* pairs[][2] = {
        {"ZUBÁR", "zubár"}, {"Chata", "CHATA"}, {"Čaj", "čAJ"}, {"a B", "A b"}};
    for (const auto& pair : pairs) {
        const std::string a = text::fromUtf8(pair[0]);
        const std::string b = text::fromUtf8(pair[1]);
        EXPECT_EQ(compareLines(a, b), 0) << pair[0];
        EXPECT_EQ(sortKey(a), sortKey(b)) << pair[0];
    }
}

TEST(Collation, SortsReminderLinesByDayThenMonthThenText) {
    std::vector<std::string> lines = {
        text::fromUtf8(" 15 10 Zubár"),
        text::fromUtf8("  5 10 zubár"),
        " 15  3 Kino",
        text::fromUtf8("  5  3 Čaj"),
        "  5  3 Chata",
        "  5  3 cesta",
        "  5  3 Auto",
    };
    sortLines(lines);
    const std::vector<std::string> expected = {
        "  5  3 Auto",
        "  5  3 cesta",
        text::fromUtf8("  5  3 Čaj"),
        "  5  3 Chata",
        text::fromUtf8("  5 10 zubár"),
        " 15  3 Kino",
        text::fromUtf8(" 15 10 Zubár"),
    };
    EXPECT_EQ(lines, expected);
}

TEST(Collation, LinesThatCompareEqualKeepTheirOrder) {
    std::vector<std::string> lines = {"b", "Mama", "A", "MAMA", "a", "mama", "B"};
    sortLines(lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"A", "a", "b", "B", "Mama", "MAMA", "mama"}));
}

TEST(Collation, DoesNotDependOnTheProcessLocale) {
    // A fresh process, so that the order is made under the other locale from the start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("LC_ALL", "C.UTF-8", 1);
            std::setlocale(LC_ALL, "");
            std::locale::global(std::locale(""));
            UErrorCode status = U_ZERO_ERROR;
            icu::Locale::setDefault(icu::Locale("sv", "SE"), status);
            bool all = U_SUCCESS(status);
            for (const Ordered& pair : slovakOrder) {
                all = all && orderHolds(pair);
            }
            std::exit(all ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace

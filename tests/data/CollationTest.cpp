#include "data/Collation.h"
#include "data/Text.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <locale>
#include <random>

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

// The order as one comparison at a time gives it, the yardstick of the keys.
std::vector<std::string> comparedOneByOne(std::vector<std::string> lines) {
    std::stable_sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        return compareLines(a, b) < 0;
    });
    return lines;
}

PackedLines packed(const std::vector<std::string>& lines) {
    PackedLines result;
    for (const std::string& line : lines) {
        result.push_back(line);
    }
    return result;
}

// Reminder lines that differ only where the order is decided: blanks before digits, one and two
// digit days, letter case, Slovak letters and the letter ch, punctuation, bytes above 127.
std::vector<std::string> trickyLines() {
    std::vector<std::string> lines;
    const char* texts[] = {"Zubár", "zubar", "ZUBÁR", "Čaj",  "caj",  "Chata",  "chata", "Hora",
                           "Šaty",  "sATY",  "Ťava",  "tava", "Žaba", "zaba",   "Ľad",   "ľad",
                           "Ôsmy",  "osmy",  "Ä",     "a",    "á",    "12",     "1 2",   "",
                           " ",     "-",     "€uro",  "«x»",  "ÝYy",  "Ďaleko", "dal"};
    const char* heads[] = {"  5  3", "  5 10",  " 15  3", " 15 10", "  1  1",
                           "12  5",  " 5.  3.", "",       "  "};
    for (const char* head : heads) {
        for (const char* textOf : texts) {
            lines.push_back(text::fromUtf8(std::string(head) + " " + textOf));
        }
    }
    return lines;
}

// Enough tricky lines, in random order, for a list shared out among threads. A letter whose case
// alone differs ends each: lines that sort equal yet tell their order apart.
std::vector<std::string> longTrickyList(std::size_t count, unsigned seed) {
    const std::vector<std::string> tricky = trickyLines();
    std::vector<std::string> lines;
    std::mt19937 random(seed);
    while (lines.size() < count) {
        lines.push_back(tricky[random() % tricky.size()] + "aA"[random() % 2]);
    }
    return lines;
}

TEST(Collation, SortedLinesGiveTheOrderOfComparingOneByOne) {
    std::vector<std::string> lines = trickyLines();
    std::shuffle(lines.begin(), lines.end(), std::mt19937(7));
    const std::vector<std::string> expected = comparedOneByOne(lines);

    const SortedLines sorted = sortedLines(packed(lines));
    EXPECT_EQ(sorted.lines, expected);
    EXPECT_TRUE(sorted.reordered);
    std::vector<std::string> byVector = lines;
    sortLines(byVector);
    EXPECT_EQ(byVector, expected);
    // Sorting what is in order already changes nothing.
    const SortedLines again = sortedLines(packed(expected));
    EXPECT_EQ(again.lines, expected);
    EXPECT_FALSE(again.reordered);
}

TEST(Collation, KeysInOrderFindsTheFirstPairOutOfOrder) {
    const std::vector<std::string> ordered = comparedOneByOne(trickyLines());
    EXPECT_TRUE(keysInOrder(sortKeys(packed(ordered))));
    EXPECT_TRUE(keysInOrder(PackedLines{}));
    EXPECT_TRUE(keysInOrder(packed({"x"})));
    for (const std::size_t swapped : {std::size_t{0}, ordered.size() / 2, ordered.size() - 2}) {
        std::vector<std::string> lines = ordered;
        // Past the lines that compare equal, so that the swap changes the order.
        std::size_t next = swapped + 1;
        while (compareLines(lines[swapped], lines[next]) == 0) {
            ++next;
        }
        std::swap(lines[swapped], lines[next]);
        EXPECT_FALSE(keysInOrder(sortKeys(packed(lines)))) << swapped;
    }
}

// The check by neighbours must say what the keys say for every list: lines in order, lines that
// tie (letter case alone), equal lines, blanks, punctuation, bytes Windows-1250 leaves undefined,
// and any two neighbours out of order.
TEST(Collation, LinesInOrderAgreesWithTheKeys) {
    std::vector<std::string> tricky = trickyLines();
    for (const char* odd : {"\x81",
                            "\x83"
                            "a",
                            "a\x88", "\x90", "\x98 ", "\xa0", "\xad-"}) {
        tricky.push_back(std::string("  5  3 ") + odd);
    }
    const std::vector<std::string> ordered = comparedOneByOne(tricky);
    std::vector<std::vector<std::string>> cases = {{}, {"x"}, {"b", "a"}, {"a", "A", "a"}, ordered};
    // Every neighbour swapped once: out of order unless the two tie.
    for (std::size_t i = 0; i + 1 < ordered.size(); ++i) {
        std::vector<std::string> lines = ordered;
        std::swap(lines[i], lines[i + 1]);
        cases.push_back(lines);
    }
    std::mt19937 random(3);
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> lines = ordered;
        std::shuffle(lines.begin(), lines.end(), random);
        lines.resize(1 + random() % 4);
        cases.push_back(lines);
    }
    int outOfOrder = 0;
    for (const std::vector<std::string>& lines : cases) {
        const bool byKeys = keysInOrder(sortKeys(packed(lines)));
        EXPECT_EQ(linesInOrder(packed(lines)), byKeys) << ::testing::PrintToString(lines);
        outOfOrder += byKeys ? 0 : 1;
    }
    // The table holds both answers in plenty.
    EXPECT_GT(outOfOrder, 100);
    EXPECT_LT(outOfOrder, static_cast<int>(cases.size()) - 20);
}

// A long list is checked on several threads, each over a share: a pair out of order where one
// share meets the next is found as well as one inside a share.
TEST(Collation, LinesInOrderFindsAPairWhereTheThreadsSharesMeet) {
    std::vector<std::string> lines = longTrickyList(40000, 5);
    sortLines(lines);
    const PackedLines keys = sortKeys(packed(lines));
    ASSERT_TRUE(keysInOrder(keys));
    ASSERT_TRUE(linesInOrder(packed(lines)));
    std::vector<std::size_t> places = {1, lines.size() - 1};
    for (std::size_t threads = 2; threads <= 16; ++threads) {
        const std::size_t share = (lines.size() + threads - 1) / threads;
        for (std::size_t t = 1; t < threads; ++t) {
            places.push_back(t * share);
            places.push_back(t * share + 1);
        }
    }
    for (const std::size_t place : places) {
        // Only the pair that ends at place goes out of order: the line before it becomes the
        // last of all, or the line at it the first of all.
        std::vector<std::string> moved = lines;
        const std::size_t changed =
            compareLines(lines.back(), lines[place]) > 0 ? place - 1 : place;
        moved[changed] = changed < place ? lines.back() : lines.front();
        PackedLines movedKeys = keys;
        movedKeys.replace(changed, sortKey(moved[changed]));
        const bool byKeys = keysInOrder(movedKeys);
        EXPECT_FALSE(byKeys) << place;
        EXPECT_EQ(linesInOrder(packed(moved)), byKeys) << place;
    }
}

// Enough lines for the keys to be made on several threads: each key is still the key of its own
// line, and the order is the same stable sort as with one key at a time.
TEST(Collation, ALongListIsSortedTheSameWayOnSeveralThreads) {
    const std::vector<std::string> lines = longTrickyList(70000, 16);
    std::vector<std::string> keys;
    for (const std::string& line : lines) {
        keys.push_back(sortKey(line));
    }
    std::vector<std::size_t> order(lines.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> expected;
    for (const std::size_t i : order) {
        expected.push_back(lines[i]);
    }

    const PackedLines packedKeys = sortKeys(packed(lines));
    EXPECT_TRUE(packedKeys == keys);
    const SortedLines sorted = sortedLines(packed(lines));
    EXPECT_TRUE(sorted.lines == expected);
    for (std::size_t i = 1; i < expected.size(); i += 101) {
        EXPECT_LE(compareLines(expected[i - 1], expected[i]), 0) << i;
    }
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

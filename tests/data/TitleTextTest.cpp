#include "TitleText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TitleFromTodayLine, TakesTheTextOfALineAsTheDayListsLayItOut) {
    const std::string line =
        "30.4.  Zub" + std::string(1, '\xE1') + "r" + std::string(59, ' ') + "Piatok";
    EXPECT_EQ(TitleFromTodayLine(line, 30, 4), "Zub\xE1r");
    EXPECT_EQ(TitleFromTodayLine("1.5.  Mama", 1, 5), "Mama");
    EXPECT_EQ(TitleFromTodayLine("1.5.", 1, 5), "");
}

} // namespace

/*
 * Checks that a4PageCount rounds up to whole pages of 74 lines, so 75 lines take 2 pages.
 */
#include "data/PageCount.h"

#include <gtest/gtest.h>

namespace {

TEST(A4PageCount, EverySeventyFourLinesStartAPage) {
    const struct {
        int lines;
        int pages;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {74, 1}, {75, 2}, {148, 2}, {149, 3}, {100000, 1352}};
    for (const auto& c : cases) {
        EXPECT_EQ(a4PageCount(c.lines), c.pages) << c.lines << " lines";
    }
}

} // namespace

#include "data/ReminderStart.h"

#include "data/Collation.h"
#include "data/Text.h"
#include "tests/data/DayListTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Lines in no order around the view date, many of them equal but for case, accents or the way
// their date is written, so that the sort's handling of equal lines shows.
PackedLines linesAroundMay(std::size_t count) {
    std::mt19937 random(30);
    const char* const texts[] = {"Auto", "auto", "Áuto", "Zubár", "zubar", "Mama", " Mama", ""};
    PackedLines lines;
    for (std::size_t i = 0; i < count; ++i) {
        const int day = 25 + static_cast<int>(random() % 12);
        const int month = day > 30 ? 5 : 4;
        char date[16];
        if (random() % 4 == 0) {
            std::snprintf(date, sizeof date, "%d  %d ", day > 30 ? day - 30 : day, month);
        } else {
            std::snprintf(date, sizeof date, "%3d%3d ", day > 30 ? day - 30 : day, month);
        }
        lines.push_back(date + text::fromUtf8(texts[random() % std::size(texts)]));
    }
    return lines;
}

void expectSameList(const CollectedDayList& asRead, const CollectedDayList& sorted,
                    const std::vector<std::size_t>& readOrder) {
    EXPECT_EQ(asRead.lines, sorted.lines);
    EXPECT_EQ(asRead.sortedOrder, sorted.sortedOrder);
    ASSERT_EQ(asRead.fileLines.size(), sorted.fileLines.size());
    for (std::size_t i = 0; i < sorted.fileLines.size(); ++i) {
        // The same file line: read at readOrder of its place in the sorted file.
        EXPECT_EQ(asRead.fileLines[i], readOrder[sorted.fileLines[i]]) << i;
    }
}

} // namespace

// Today's lists made from the lines as read are the lists of the file once sorted: the same
// lines in the same order, each naming the same file line, and the same record variables left
// once the sorted file's last record is kept.
TEST(ReminderStart, TheListsOfTheLinesAsReadAreThoseOfTheSortedFile) {
    const PackedLines read = linesAroundMay(3000);
    const std::vector<std::size_t> readOrder = stableOrder(sortKeys(read));
    ASSERT_FALSE(readOrder.empty());
    const PackedLines sortedFile = read.permuted(readOrder);
    for (const DayListView& view : {viewOf(2004, 4, 30), viewOf(2004, 4, 28)}) {
        SCOPED_TRACE(view.viewDay);
        const FirstDayLists asRead = firstDayLists(view, read, FileOrder::asRead);
        const FirstDayLists sorted = firstDayLists(view, sortedFile);
        EXPECT_GT(sorted.today.lines.size(), 100u);
        expectSameList(asRead.today, sorted.today, readOrder);
        expectSameList(asRead.tomorrow, sorted.tomorrow, readOrder);
        expectSameList(asRead.dayAfterTomorrow, sorted.dayAfterTomorrow, readOrder);
        expectSameList(asRead.others, sorted.others, readOrder);
        EXPECT_EQ(asRead.outcome.lineComposed, sorted.outcome.lineComposed);

        RecordVariables kept;
        keepLastRecord(kept, sortedFile);
        EXPECT_EQ(kept.recordDay, sorted.records.recordDay);
        EXPECT_EQ(kept.recordMonth, sorted.records.recordMonth);
        EXPECT_EQ(kept.recordText, sorted.records.recordText);
    }
}

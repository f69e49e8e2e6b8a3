#include "data/ReminderStart.h"

#include "data/Collation.h"
#include "data/SideWork.h"
#include "data/Text.h"
#include "tests/data/DayListTestSupport.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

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

void expectSameLines(const CollectedDayList& made, const CollectedDayList& expected) {
    EXPECT_EQ(made.lines, expected.lines);
    EXPECT_EQ(made.fileLines, expected.fileLines);
    EXPECT_EQ(made.sortedOrder, expected.sortedOrder);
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

// The start collects today's lines while it checks the file's order, on a thread of its own for a
// long file; they are the lists of the lines the start gives, also when a conflict copy beside
// the file brought others in, in order or out of it.
TEST(ReminderStart, TheStartsListsAreThoseOfTheLinesItGives) {
    const DayListView view = viewOf(2004, 4, 30);
    for (const std::size_t count : {std::size_t{200}, linesWorthASideThread + 200}) {
        for (const bool inOrder : {true, false}) {
            for (const bool copy : {false, true}) {
                SCOPED_TRACE(std::to_string(count) + (inOrder ? " in order" : " out of order") +
                             (copy ? ", with a copy" : ""));
                const PackedLines read = linesAroundMay(count);
                const PackedLines lines = inOrder ? sortedLines(read).lines : read;
                std::string bytes;
                for (const std::string_view line : lines) {
                    if (!line.empty()) {
                        bytes.append(line).append("\r\n");
                    }
                }
                TempWorkDir dir;
                dir.write("DATA/PAMATAJ.ANO", bytes);
                const std::string theirs = " 30  4 Z druhého počítača";
                if (copy) {
                    dir.write("DATA/PAMATAJ.sync-conflict-20040430-100000-ABCDEFG.ANO",
                              bytes + text::fromUtf8(theirs) + "\r\n");
                }

                StartLoad load(view);
                StartData data = load.take();
                if (!inOrder) {
                    ASSERT_TRUE(data.sorting);
                    data.master = data.sorting->take().master;
                }
                ASSERT_TRUE(data.dayLists);
                const PackedLines& given =
                    inOrder ? data.master.lines : read; // out of order: the lines as read
                const FirstDayLists expected =
                    firstDayLists(view, given, inOrder ? FileOrder::program : FileOrder::asRead);
                expectSameLines(data.dayLists->today, expected.today);
                expectSameLines(data.dayLists->tomorrow, expected.tomorrow);
                expectSameLines(data.dayLists->dayAfterTomorrow, expected.dayAfterTomorrow);
                expectSameLines(data.dayLists->others, expected.others);
                // The copy's line, shown with its weekday.
                const std::string shown = text::fromUtf8("30.4.  Z druhého počítača");
                const bool broughtIn = std::any_of(
                    data.dayLists->today.lines.begin(), data.dayLists->today.lines.end(),
                    [&](std::string_view line) { return line.starts_with(shown); });
                EXPECT_EQ(broughtIn, copy && inOrder);
            }
        }
    }
}

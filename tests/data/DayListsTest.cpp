/*
 * Tests the day lists from the inside out: first the composing of a single line, then the choice
 * of list and weekday offset for a day and month, and at last whole builds from a reminder file.
 * The classification is checked twice, against a table written by hand for the end of a month and
 * against the calendar over two years. The build tests write the file into a temporary working
 * directory, run the builder with collecting sinks and compare complete lines, weekday included.
 * Collected lines pile up across builds, so a test that builds again and compares afresh clears
 * them first.
 */
#include "data/Text.h"
#include "tests/data/DayListTestSupport.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>

namespace {

using Lines = std::vector<std::string>;

// A day-list line built the way a reader checks it: the weekday name in column 71.
std::string shownAt71(const std::string& prefixAndText, const char* weekday) {
    std::string line = prefixAndText;
    // Columns count from zero, so 71 characters precede the weekday. A longer text would be cut
    // here, which makes this helper fit for short texts only.
    line.resize(71, ' ');
    return line + text::fromUtf8(weekday);
}

// A minus sign takes a place just as a digit does: "-9.-9. " has 7 characters, which leaves 64,
// the same as for "15.10. ".
TEST(DayLineComposition, PrefixAndTargetWidthAlwaysAddUpTo71) {
    struct Case {
        std::int32_t day, month;
        const char* prefix;
        std::size_t width;
    };
    const Case cases[] = {
        {5, 3, "5.3. ", 66},     {0, 0, "0.0. ", 66},     {9, 9, "9.9. ", 66},
        {15, 3, "15.3. ", 65},   {5, 10, "5.10. ", 65},   {-1, 5, "-1.5. ", 65},
        {15, 10, "15.10. ", 64}, {-9, -9, "-9.-9. ", 64}, {99, 12, "99.12. ", 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(datePrefix(c.day, c.month), c.prefix);
        EXPECT_EQ(targetWidth(c.day, c.month), c.width) << c.prefix;
        EXPECT_EQ(std::string(c.prefix).size() + c.width, 71u) << c.prefix;
    }
}

// The distance is taken without its sign, so a field that is too long still gets spaces. For 1 May
// the width is 66: a field of 5 gets 61 spaces, one of 66 gets none and one of 70 gets 4, which
// puts its weekday in column 79 instead of 71.
TEST(DayLineComposition, FillerIsTheDistanceFromTheTargetWidth) {
    struct Case {
        std::size_t fieldLength;
        std::int32_t day, month;
        std::size_t filler;
    };
    const Case cases[] = {
        {5, 1, 5, 61}, {56, 15, 10, 8}, {0, 1, 5, 66},   {66, 1, 5, 0},
        {70, 1, 5, 4}, {64, 15, 10, 0}, {70, 15, 10, 6},
    };
    for (const Case& c : cases) {
        const std::string field(c.fieldLength, 'x');
        EXPECT_EQ(fillerLength(c.day, c.month, field), c.filler) << c.fieldLength;
        const std::string line = composeDayLine(c.day, c.month, field, "Utorok");
        EXPECT_EQ(line, datePrefix(c.day, c.month) + field + std::string(c.filler, ' ') + "Utorok");
    }
    // A field no longer than the width puts the weekday in column 71.
    EXPECT_EQ(composeDayLine(1, 5, " Mama", "Sobota"), shownAt71("1.5.  Mama", "Sobota"));
}

// The horizon of the others list near the end of a month, every cell of it. Days run in the
// calendar order with offsets 3, 4, ...; the last offset is the one the cell names.
TEST(DayListClassification, TheHorizonOfTheOthersListAtTheEndOfAMonth) {
    struct Column {
        const char* name;
        std::vector<int> months; // view months with that length
        int leapYear;
    };
    // December stands among the 31-day months so that the step into January is covered as well.
    const Column columns[] = {
        {"31 days", {1, 3, 12}, 0},
        {"30 days", {4, 11}, 0},
        {"February, leap", {2}, 1},
        {"February", {2}, 0},
    };
    // One view day in one kind of month. For the 27th of a 31-day month, the 28th and 29th belong
    // to the two nearer lists, so the others list takes 30 and 31 with offsets 3 and 4, then the
    // 1st to the 5th with offsets 5 to 9.
    struct Cell {
        int viewDay;
        int column;
        std::vector<int> viewMonthDays;
        int firstNextDay; // then up to the 5th of the next month
        int lastOffset;
    };
    const Cell cells[] = {
        {27, 0, {30, 31}, 1, 9}, {27, 1, {30}, 1, 8}, {27, 2, {}, 1, 7}, {27, 3, {}, 2, 6},
        {28, 0, {31}, 1, 8},     {28, 1, {}, 1, 7},   {28, 2, {}, 2, 6}, {28, 3, {}, 3, 5},
        {29, 0, {}, 1, 7},       {29, 1, {}, 2, 6},   {29, 2, {}, 3, 5}, {30, 0, {}, 2, 6},
        {30, 1, {}, 3, 5},       {31, 0, {}, 3, 5},
    };
    for (const Cell& cell : cells) {
        const Column& column = columns[cell.column];
        for (const int month : column.months) {
            const ViewMonth view = viewMonthOf(cell.viewDay, month, column.leapYear);
            const int next = month == 12 ? 1 : month + 1;
            // (month, day, offset) of everything the others list takes
            std::vector<std::array<int, 3>> expected;
            // Offsets 0, 1 and 2 belong to today, tomorrow and the day after.
            int offset = 3;
            for (const int day : cell.viewMonthDays) {
                expected.push_back({month, day, offset++});
            }
            for (int day = cell.firstNextDay; day <= 5; ++day) {
                expected.push_back({next, day, offset++});
            }
            // Checks the table against itself: the offset reached by counting must be the one the
            // cell names. The list cannot be empty here, because firstNextDay is at most 3 and the
            // loop runs to 5.
            EXPECT_EQ(expected.back()[2], cell.lastOffset);

            std::vector<std::array<int, 3>> taken;
            // The months on either side must contribute nothing, and for some view months these
            // are 0 or 13, which are no months at all. Days start at -2 to show that zero and
            // negative days are refused too.
            for (const int m : {month, next, next + 1, month - 1}) {
                // The view month stops at its real length because days past its end are also
                // placed, as the next test shows.
                for (int day = -2; day <= (m == month ? view.length : 31); ++day) {
                    const DayListPlacement placement = classifyRecord(day, m, view);
                    if (placement.list == DayList::others) {
                        taken.push_back({m, day, placement.weekdayOffset});
                    }
                }
            }
            // The view month sorts first whatever its number, or January would come before
            // December. Within a month the day decides, which gives the order in which expected
            // was built.
            std::sort(taken.begin(), taken.end(), [&](const auto& a, const auto& b) {
                return std::pair(a[0] != month, a[1]) < std::pair(b[0] != month, b[1]);
            });
            EXPECT_EQ(taken, expected)
                << "view day " << cell.viewDay << ", " << column.name << ", month " << month;
        }
    }
}

// From 27 April, 31 April lies 31 - 27 = 4 days ahead, and 1 May lies 30 - 27 + 1 = 4 days ahead
// as well, so both share one weekday offset. A 29 February in a common year is likewise placed two
// days after the 27th.
TEST(DayListClassification, DaysThatDoNotExistAreCountedAsIfTheyDid) {
    const ViewMonth april27 = viewMonthOf(27, 4, 1);
    const DayListPlacement april31 = classifyRecord(31, 4, april27);
    EXPECT_EQ(april31.list, DayList::others);
    EXPECT_EQ(april31.weekdayOffset, 4);
    const DayListPlacement february29 = classifyRecord(29, 2, viewMonthOf(27, 2, 0));
    EXPECT_EQ(february29.list, DayList::dayAfterTomorrow);
    EXPECT_EQ(february29.weekdayOffset, 2);
    // The next month's first days still follow the month's real length.
    EXPECT_EQ(classifyRecord(1, 5, april27).weekdayOffset, 4);
}

// The calendar as witness: on every day of two years, every reminder that a list takes lies
// exactly its offset days ahead, and every reminder due in the next two days is taken.
TEST(DayListClassification, OffsetsAgreeWithTheCalendarOnEveryDayOfTwoYears) {
    // One common year and one leap year, so that both lengths of February are met.
    for (const int year : {2003, 2004}) {
        for (DateValue date = *encodeDate(year, 1, 1); date <= *encodeDate(year, 12, 31); ++date) {
            const CalendarDate today = decodeDate(date);
            const ViewMonth view = viewMonthOf(today.day, today.month, leapYearOf(year));
            for (int month = 1; month <= 12; ++month) {
                for (int day = 1; day <= 31; ++day) {
                    std::optional<DateValue> due = encodeDate(year, month, day);
                    if (due && *due < date) {
                        // A day already past this year is due next year. This can leave no date at
                        // all: once 29 February 2004 is over, 2005 has none, and the day is
                        // skipped below.
                        due = encodeDate(year + 1, month, day);
                    }
                    if (!due) {
                        continue; // 31 April and such are placed by arithmetic alone
                    }
                    const int ahead = static_cast<int>(*due - date);
                    const DayListPlacement placement = classifyRecord(day, month, view);
                    const std::string where = std::to_string(day) + "." + std::to_string(month) +
                                              ". on " + std::to_string(today.day) + "." +
                                              std::to_string(today.month) + "." +
                                              std::to_string(year);
                    if (placement.list != DayList::none) {
                        // The offset must hold for whichever list took the reminder, since the
                        // weekday shown in the line follows from it.
                        EXPECT_EQ(placement.weekdayOffset, ahead) << where;
                    }
                    // Indexed by the number of days ahead, hence the order; the branch below keeps
                    // the index within 0 to 2.
                    const DayList dueList[] = {DayList::today, DayList::tomorrow,
                                               DayList::dayAfterTomorrow};
                    if (ahead <= 2) {
                        EXPECT_EQ(placement.list, dueList[ahead]) << where;
                    } else if (ahead <= 7 && month == today.month) {
                        EXPECT_EQ(placement.list, DayList::others) << where;
                    } else if (placement.list != DayList::none) {
                        // What remains is a reminder in another month or more than a week ahead.
                        // It may be left out, but if it is taken, it must be one of the first five
                        // days seen from the 27th or later. From 27 March, 5 April is taken
                        // although it lies 9 days ahead. That none of these is missing is left to
                        // the horizon test above.
                        EXPECT_EQ(placement.list, DayList::others) << where;
                        EXPECT_LE(day, 5) << where;
                        EXPECT_GE(today.day, 27) << where;
                    }
                }
            }
        }
    }
}

class DayLists : public testing::Test {
protected:
    // Replaces the file and runs one build over it. The lists are not cleared here, so a second
    // build in the same test adds to the first one's lines unless the test resets them.
    DayListOutcome build(const DayListView& view, const std::string& fileContent) {
        dir.write("DATA/PAMATAJ.ANO", text::fromUtf8(fileContent));
        return buildDayLists(view, lists.sinks(), records);
    }

    TempWorkDir dir;
    CollectedLists lists;
    // Handed to the builder by reference; after a build it holds the values of the last record
    // read, which one test below looks at.
    RecordVariables records;
};

// The 30th is already past and 6 January lies beyond the 5th, so neither appears, though 6 January
// is just 6 days ahead. The double space in the expected lines is the end of the date prefix
// followed by the blank that begins the record's text.
TEST_F(DayLists, AcrossTheEndOfTheYear) {
    const DayListOutcome outcome = build(viewOf(2003, 12, 31), " 30 12 Vcera\r\n"
                                                               "  1  1 Jeden\r\n"
                                                               "  2  1 Dva\r\n"
                                                               "  3  1 Tri\r\n"
                                                               "  4  1 Styri\r\n"
                                                               "  5  1 Pat\r\n"
                                                               "  6  1 Sest\r\n"
                                                               " 31 12 Dnes\r\n");
    EXPECT_EQ(lists.today, Lines{shownAt71("31.12.  Dnes", "Streda")});
    EXPECT_EQ(lists.tomorrow, Lines{shownAt71("1.1.  Jeden", "Štvrtok")});
    EXPECT_EQ(lists.dayAfterTomorrow, Lines{shownAt71("2.1.  Dva", "Piatok")});
    EXPECT_EQ(lists.others,
              (Lines{shownAt71("3.1.  Tri", "Sobota"), shownAt71("4.1.  Styri", "Nedeľa"),
                     shownAt71("5.1.  Pat", "Pondelok")}));
    EXPECT_EQ(outcome.monthKind, 1);
    EXPECT_EQ(outcome.monthCarry, 1);
    EXPECT_EQ(outcome.yearCarry, 12);
    EXPECT_TRUE(outcome.lineComposed);
}

// The leap day must take its own place: 29 February is the day after tomorrow, which makes 1 March
// offset 3, a Monday. In a common year, 1 March would be two days ahead.
TEST_F(DayLists, TheTwentySeventhOfFebruaryInALeapYear) {
    build(viewOf(2004, 2, 27), "  1  3 A\r\n  2  3 B\r\n  3  3 C\r\n  4  3 D\r\n  5  3 E\r\n"
                               "  6  3 F\r\n 28  2 G\r\n 29  2 H\r\n");
    EXPECT_TRUE(lists.today.empty());
    EXPECT_EQ(lists.tomorrow, Lines{shownAt71("28.2.  G", "Sobota")});
    EXPECT_EQ(lists.dayAfterTomorrow, Lines{shownAt71("29.2.  H", "Nedeľa")});
    EXPECT_EQ(lists.others, (Lines{shownAt71("1.3.  A", "Pondelok"), shownAt71("2.3.  B", "Utorok"),
                                   shownAt71("3.3.  C", "Streda"), shownAt71("4.3.  D", "Štvrtok"),
                                   shownAt71("5.3.  E", "Piatok")}));
}

// On the 26th, 1 April is 6 days ahead and still left out; on the 27th it is 5 days ahead and
// listed. The same step moves 29 March from the others list to the day after tomorrow.
TEST_F(DayLists, TheNextMonthAppearsFromTheTwentySeventhOn) {
    const std::string file = "  1  4 Prvy\r\n  2  4 Druhy\r\n 29  3 A\r\n 30  3 B\r\n 31  3 C\r\n";
    build(viewOf(2004, 3, 26), file);
    EXPECT_EQ(lists.others,
              (Lines{shownAt71("29.3.  A", "Pondelok"), shownAt71("30.3.  B", "Utorok"),
                     shownAt71("31.3.  C", "Streda")}));
    EXPECT_EQ(lists.total(), 3u);

    lists = {};
    build(viewOf(2004, 3, 27), file);
    // File order, not calendar order.
    EXPECT_EQ(lists.others,
              (Lines{shownAt71("1.4.  Prvy", "Štvrtok"), shownAt71("2.4.  Druhy", "Piatok"),
                     shownAt71("30.3.  B", "Utorok"), shownAt71("31.3.  C", "Streda")}));
    EXPECT_TRUE(lists.tomorrow.empty());
    EXPECT_EQ(lists.dayAfterTomorrow, Lines{shownAt71("29.3.  A", "Pondelok")});
}

// With the state held, the others list receives nothing while today is still filled. With the
// state shown, the same record reaches the others list again.
TEST_F(DayLists, WhileSearchResultsAreShownTheOthersListIsLeftAlone) {
    const DayListOutcome outcome =
        build(viewOf(2004, 4, 30, SearchState::held), "  3  5 Kino\r\n 30  4 Zubar\r\n");
    EXPECT_EQ(lists.today, Lines{shownAt71("30.4.  Zubar", "Piatok")});
    EXPECT_TRUE(lists.others.empty());

    lists = {};
    // With no other record in the file, a true lineComposed can come only from the line that was
    // held back.
    const DayListOutcome onlyOthers =
        build(viewOf(2004, 4, 30, SearchState::held), "  3  5 Kino\r\n");
    EXPECT_EQ(lists.total(), 0u);
    EXPECT_TRUE(onlyOthers.lineComposed) << "the line was composed, though not shown";
    EXPECT_TRUE(outcome.lineComposed);

    lists = {};
    build(viewOf(2004, 4, 30, SearchState::shown), "  3  5 Kino\r\n");
    EXPECT_EQ(lists.others, Lines{shownAt71("3.5.  Kino", "Pondelok")});
}

TEST_F(DayLists, DuplicatesAreBothShown) {
    build(viewOf(2004, 4, 30), "  1  5 Mama\r\n  1  5 Mama\r\n");
    EXPECT_EQ(lists.tomorrow, Lines(2, shownAt71("1.5.  Mama", "Sobota")));
}

// Both day and month have to match. Each record here has the day number of today, tomorrow or the
// day after, but in May or July instead of June.
TEST_F(DayLists, TheSameDayInAnotherMonthIsNotShown) {
    const DayListOutcome outcome =
        build(viewOf(2004, 6, 15), " 15  5 Maj\r\n 15  7 Jul\r\n 16  5 Maj\r\n 17  7 Jul\r\n");
    EXPECT_EQ(lists.total(), 0u);
    EXPECT_FALSE(outcome.lineComposed);
}

// The month values come from the view and not from the file, so they are filled in even when there
// is nothing to read.
TEST_F(DayLists, AnEmptyOrMissingFileGivesNoLinesButTheMonthValues) {
    const DayListOutcome empty = build(viewOf(2004, 12, 28), "");
    EXPECT_EQ(lists.total(), 0u);
    EXPECT_FALSE(empty.lineComposed);

    std::filesystem::remove("DATA/PAMATAJ.ANO");
    // Calls the builder directly, because build would write the file again.
    const DayListOutcome missing = buildDayLists(viewOf(2004, 2, 10), lists.sinks(), records);
    EXPECT_EQ(lists.total(), 0u);
    EXPECT_FALSE(missing.lineComposed);
    EXPECT_EQ(missing.monthKind, 2);
    EXPECT_EQ(missing.monthCarry, 0);
    EXPECT_EQ(missing.yearCarry, 0);
    EXPECT_EQ(empty.monthKind, 1);
    EXPECT_EQ(empty.monthCarry, 1);
    EXPECT_EQ(empty.yearCarry, 12);
}

// 12 August belongs to no list on 30 April, yet its values are the ones that stay, and the empty
// line after it does not replace them. Its prefix "12.8. " has 6 characters, so the width is 65,
// and the 5 characters of " Leto" are followed by 60 spaces.
TEST_F(DayLists, TheLastRecordStaysWithItsFiller) {
    build(viewOf(2004, 4, 30), " 30  4 Zubar\r\n 12  8 Leto\r\n\r\n");
    EXPECT_EQ(records.recordDay, 12);
    EXPECT_EQ(records.recordMonth, 8);
    EXPECT_EQ(records.recordText, " Leto" + std::string(60, ' '));
}

// The second line names today's date to a human reader, but with dots where a record has blanks,
// so it is not shown. A lone number, blank lines and plain words are passed over too, without
// ending the build.
TEST_F(DayLists, UnreadableLinesAreShownNowhere) {
    const DayListOutcome outcome =
        build(viewOf(2004, 3, 5), "  5  3 Dnes\r\n  5. 3. Zubar\r\n 5\r\n\r\n   \r\nbez cisel\r\n");
    EXPECT_EQ(lists.today, Lines{shownAt71("5.3.  Dnes", "Piatok")});
    EXPECT_EQ(lists.total(), 1u);
    EXPECT_TRUE(outcome.lineComposed);
}

// Each shown line says which of the file's lines it came from, counted as the whole-list load
// counts them: empty lines are none, unreadable ones are.
TEST_F(DayLists, EachLineNamesTheFileLineItCameFrom) {
    dir.write("DATA/PAMATAJ.ANO",
              "  1  5 Mama\r\n\r\nbez cisel\r\n 30  4 Zubar\r\n\r\n  1  5 Mama\r\n  3  5 Kino\r\n");
    std::vector<std::pair<std::string, std::size_t>> shown;
    // The first 12 characters are enough to tell the lines apart; the padding and the weekday are
    // left off.
    const auto into = [&shown](const std::string& line, std::size_t fileLine) {
        shown.emplace_back(line.substr(0, 12), fileLine);
    };
    // One sink serves all four lists, so shown keeps the order in which the builder hands lines
    // out, which is file order across the lists.
    buildDayLists(viewOf(2004, 4, 30), {into, into, into, into}, records);
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"1.5.  Mama  ", 0}, {"30.4.  Zubar", 2}, {"1.5.  Mama  ", 3}, {"3.5.  Kino  ", 4}};
    EXPECT_EQ(shown, expected);
}

TEST_F(DayLists, AListWithoutASinkIsSkipped) {
    dir.write("DATA/PAMATAJ.ANO", "  1  5 Mama\r\n 30  4 Zubar\r\n");
    Lines today;
    // Only today gets a sink. Mama is due tomorrow, so her line has nowhere to go, and the build
    // must still carry on to Zubar in the next line.
    DayListSinks sinks;
    sinks.today = [&today](const std::string& line, std::size_t) { today.push_back(line); };
    EXPECT_TRUE(buildDayLists(viewOf(2004, 4, 30), sinks, records).lineComposed);
    EXPECT_EQ(today, Lines{shownAt71("30.4.  Zubar", "Piatok")});
}

} // namespace

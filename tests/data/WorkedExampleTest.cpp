/*
 * Runs one reminder at a time through buildDayLists and compares the single line it yields with
 * one assembled from a table. For each row the test writes a fresh reminder file, builds the view
 * for the row's date, collects the four lists and checks which one got the line, the bytes of that
 * line and the column of the weekday name.
 */
#include "data/Text.h"
#include "tests/data/DayListTestSupport.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

namespace {

// The order is tied to the array of list pointers in the test, which is indexed by the value:
// others is 3, and none is 4 and meets the null pointer.
enum class Expected { today, tomorrow, dayAfterTomorrow, others, none };

// Each row: a view date, one reminder line (· for a blank), the list it lands in and the day-list
// line spelt out piece by piece.
TEST(WorkedExample, EveryRowByteForByte) {
    struct Row {
        int year, month, day, weekday; // the view date and its weekday number
        const char* reminderLine;
        Expected list;
        const char* prefix;
        const char* textField;
        // Prefix, text field and filler add up to 71 bytes in each filled row, such as 6 + 6 + 59
        // for Zubár, so the weekday name starts at offset 71.
        std::size_t filler;
        const char* weekdayName;
        std::size_t length;
    };
    using enum Expected;
    // The reach of others is no fixed count of days: seen from 26.3.2004, 1.4. is six days ahead
    // and in no list, yet from 27.3. even 5.4., nine days ahead, is listed. In 2003, 29.2. takes
    // the place and weekday of 1.3. but keeps its own date in the prefix.
    const Row rows[] = {
        {2004, 4, 30, 6, "·30··4·Zubár", today, "30.4.·", "·Zubár", 59, "Piatok", 77},
        {2004, 4, 30, 6, "··1··5·Mama", tomorrow, "1.5.·", "·Mama", 61, "Sobota", 77},
        {2004, 4, 30, 6, "··2··5·Plyn", dayAfterTomorrow, "2.5.·", "·Plyn", 61, "Nedeľa", 77},
        {2004, 4, 30, 6, "··3··5·Kino", others, "3.5.·", "·Kino", 61, "Pondelok", 79},
        {2004, 4, 30, 6, "··5··5·Auto", others, "5.5.·", "·Auto", 61, "Streda", 77},
        {2004, 4, 30, 6, "··6··5·Servis", none, "", "", 0, "", 0},
        {2004, 4, 30, 6, "·29··4·Banka", none, "", "", 0, "", 0},
        {2003, 12, 31, 4, "·31·12·Silvester", today, "31.12.·", "·Silvester", 54, "Streda", 77},
        {2003, 12, 31, 4, "··1··1·Nový·rok", tomorrow, "1.1.·", "·Nový·rok", 57, "Štvrtok", 78},
        {2003, 12, 31, 4, "··2··1·Lekár", dayAfterTomorrow, "2.1.·", "·Lekár", 60, "Piatok", 77},
        {2003, 12, 31, 4, "··5··1·Daň", others, "5.1.·", "·Daň", 62, "Pondelok", 79},
        {2003, 2, 27, 5, "·28··2·Účet", tomorrow, "28.2.·", "·Účet", 60, "Piatok", 77},
        {2003, 2, 27, 5, "··1··3·Meniny", dayAfterTomorrow, "1.3.·", "·Meniny", 59, "Sobota", 77},
        {2003, 2, 27, 5, "·29··2·Prestupný", dayAfterTomorrow, "29.2.·", "·Prestupný", 55, "Sobota",
         77},
        {2003, 2, 27, 5, "··3··3·Škola", others, "3.3.·", "·Škola", 60, "Pondelok", 79},
        {2004, 2, 28, 7, "·29··2·Prestupný", tomorrow, "29.2.·", "·Prestupný", 55, "Nedeľa", 77},
        {2004, 2, 28, 7, "··1··3·Meniny", dayAfterTomorrow, "1.3.·", "·Meniny", 59, "Pondelok", 79},
        {2004, 3, 26, 6, "·31··3·Porada", others, "31.3.·", "·Porada", 58, "Streda", 77},
        {2004, 3, 26, 6, "··1··4·Apríl", none, "", "", 0, "", 0},
        {2004, 3, 27, 7, "··1··4·Apríl", others, "1.4.·", "·Apríl", 60, "Štvrtok", 78},
        {2004, 3, 27, 7, "··5··4·Tenis", others, "5.4.·", "·Tenis", 60, "Pondelok", 79},
    };
    const auto bytes = [](const char* withDots) {
        // Conversion comes first because the table counts bytes: in Windows-1250 the dot and each
        // accented letter take one byte, in UTF-8 two.
        std::string s = text::fromUtf8(withDots);
        const std::string dot = text::fromUtf8("·");
        for (std::size_t at; (at = s.find(dot)) != std::string::npos;) {
            s.replace(at, dot.size(), " ");
        }
        return s;
    };
    for (const Row& row : rows) {
        const std::string label = row.reminderLine + std::string(" on ") + std::to_string(row.day) +
                                  "." + std::to_string(row.month) + "." + std::to_string(row.year);
        TempWorkDir dir;
        dir.write("DATA/PAMATAJ.ANO", bytes(row.reminderLine) + "\r\n");
        const DayListView view = viewOf(row.year, row.month, row.day);
        EXPECT_EQ(weekdayNumber(view.viewDate), row.weekday) << label;

        CollectedLists lists;
        RecordVariables records;
        const DayListOutcome outcome = buildDayLists(view, lists.sinks(), records);

        const std::vector<std::string>* const chosen[] = {
            &lists.today, &lists.tomorrow, &lists.dayAfterTomorrow, &lists.others, nullptr};
        const auto* target = chosen[static_cast<int>(row.list)];
        EXPECT_EQ(lists.total(), target ? 1u : 0u) << label;
        EXPECT_EQ(outcome.lineComposed, target != nullptr) << label;
        // A failed EXPECT does not end the row, so this also keeps front() from being called on an
        // empty list.
        if (!target || target->size() != 1) {
            continue;
        }
        const std::string expected = bytes(row.prefix) + bytes(row.textField) +
                                     std::string(row.filler, ' ') + text::fromUtf8(row.weekdayName);
        EXPECT_EQ(target->front(), expected) << label;
        EXPECT_EQ(target->front().size(), row.length) << label;
        EXPECT_EQ(target->front().substr(71), text::fromUtf8(row.weekdayName)) << label;
    }
}

} // namespace

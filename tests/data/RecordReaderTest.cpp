/*
 * Checks how reminder lines are split into day, month and text, first line by line and then
 * through whole files. The file tests go through readAll, which collects what forEachRecord hands
 * over, while the caller's RecordVariables stay visible afterwards. That shared state matters: it
 * changes only with a readable record, so after unreadable lines, an empty file or the end it
 * still holds the record before.
 */
#include "data/RecordReader.h"
#include "data/Text.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

namespace {

struct Record {
    std::int32_t day;
    std::int32_t month;
    std::string text;
    bool operator==(const Record&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Record;
// failures then show the fields instead of raw bytes.
void PrintTo(const Record& r, std::ostream* out) {
    *out << "(" << r.day << ", " << r.month << ", \"" << r.text << "\")";
}

// Copies each record as it is handed over, since vars is reused for the next one. Callers that
// need to know whether the file could be opened pass a pointer; null leaves that out.
std::vector<Record> readAll(RecordVariables& vars, bool* opened = nullptr) {
    std::vector<Record> records;
    const bool result = forEachRecord(vars, [&records](const RecordVariables& v) {
        records.push_back({v.recordDay, v.recordMonth, v.recordText});
    });
    if (opened) {
        *opened = result;
    }
    return records;
}

TEST(RecordReader, ReadsDayMonthAndTheRestOfTheLine) {
    // Blanks before a number are skipped, and a number takes at most two characters. The text
    // begins right after the month and keeps its blanks: "12 5 Zubár" gives 12, 5 and " Zubár".
    struct Case {
        const char* line;
        Record record;
    };
    const Case cases[] = {
        {"  5 10 Zubár", {5, 10, " Zubár"}},
        {"  5  3 Zubár", {5, 3, " Zubár"}},
        {" 15  3 Zubár", {15, 3, " Zubár"}},
        {" 15 10 Zubár", {15, 10, " Zubár"}},
        {"12 5 Zubár", {12, 5, " Zubár"}},
        {"\t7\t8\tTab", {7, 8, "\tTab"}},
        {"1 2", {1, 2, ""}},
        {"0102 x", {1, 2, " x"}}, // two characters each
        {"123 4", {12, 3, " 4"}}, // the third digit starts the month
        {"-1 +2 sign", {-1, 2, " sign"}},
        {"-12 3", {-1, 2, " 3"}}, // the sign counts as one of the two
        {" 5 3.Zubár", {5, 3, ".Zubár"}},
        {" 5  3   Zubár  ", {5, 3, "   Zubár  "}},
    };
    for (const Case& c : cases) {
        const std::optional<RecordVariables> parsed = parseRecordLine(text::fromUtf8(c.line));
        ASSERT_TRUE(parsed.has_value()) << c.line;
        // The outer parentheses keep the commas inside the braces from being taken as separate
        // macro arguments.
        EXPECT_EQ((Record{parsed->recordDay, parsed->recordMonth, parsed->recordText}),
                  (Record{c.record.day, c.record.month, text::fromUtf8(c.record.text)}))
            << c.line;
    }
}

// The program's own layout is read by a shorter way; a tab in place of the first blank takes
// the general one, which must give the same record. Every line of seven characters from
// blanks, digits, signs and other characters, and a text after it.
TEST(RecordReader, TheProgramsOwnLayoutReadsAsAnyOther) {
    const std::string alphabet = " 07-+x\t";
    std::string line = "        text";
    std::size_t compared = 0;
    // Counts in base 7, one digit for each of the places 1 to 7, the lowest first; place 0 stays
    // blank. Combination 9 is 2 + 1 * 7, so it puts '7' at place 1, '0' at place 2 and blanks
    // after them. A remainder is left only after all 823,543 lines.
    for (std::size_t combination = 0;; ++combination) {
        std::size_t rest = combination;
        for (std::size_t at = 1; at < 8; ++at) {
            line[at] = alphabet[rest % alphabet.size()];
            rest /= alphabet.size();
        }
        if (rest != 0) {
            break;
        }
        std::string general = line;
        general[0] = '\t';
        const std::optional<RecordView> fast = readRecordView(line);
        const std::optional<RecordView> slow = readRecordView(general);
        // Both ways must also agree on which lines are unreadable.
        ASSERT_EQ(fast.has_value(), slow.has_value()) << '"' << line << '"';
        if (fast) {
            ASSERT_EQ(fast->recordDay, slow->recordDay) << '"' << line << '"';
            ASSERT_EQ(fast->recordMonth, slow->recordMonth) << '"' << line << '"';
            ASSERT_EQ(fast->recordText, slow->recordText) << '"' << line << '"';
            ++compared;
        }
    }
    // Guards against a test that passes because nearly every line was unreadable on both sides.
    EXPECT_GT(compared, 10000u);
}

TEST(RecordReader, LinesWithoutDayAndMonthAreUnreadable) {
    // A number needs a digit: a sign followed by a blank is none, and in " 5. 3. Zubár" the dot
    // stands where the month should begin.
    const char* lines[] = {"",      "   ",    "\t",    " 5",     " 5 ", " 5. 3. Zubár",
                           "Zubár", " x 5 3", "+ 5 3", " 5 - 3", "5 -"};
    for (const char* line : lines) {
        EXPECT_EQ(parseRecordLine(text::fromUtf8(line)), std::nullopt) << '"' << line << '"';
    }
}

TEST(RecordReader, ReadsTheFileLineByLine) {
    TempWorkDir dir;
    // Lines that do not start with a blank and mixed line ends; each line is its own record.
    dir.write("DATA/PAMATAJ.ANO", "12 5 Prvy\r\n12 5 Druhy\n 7  8 Treti\r 9 10 Stvrty");
    RecordVariables vars;
    bool opened = false;
    EXPECT_EQ(readAll(vars, &opened),
              (std::vector<Record>{
                  {12, 5, " Prvy"}, {12, 5, " Druhy"}, {7, 8, " Treti"}, {9, 10, " Stvrty"}}));
    EXPECT_TRUE(opened);
    EXPECT_EQ(vars.recordText, " Stvrty"); // the last line keeps its last character
}

TEST(RecordReader, UnreadableLinesGoToNobodyAndBorrowNothing) {
    TempWorkDir dir;
    // The line " 14" has a day but no month. Reading on across its end would take the 2 of the
    // next line as the month and spoil the Plyn record.
    dir.write("DATA/PAMATAJ.ANO", text::fromUtf8("  1  5 Mama\r\n"
                                                 "\r\n"
                                                 "      \r\n"
                                                 "  5. 3. Zubár\r\n"
                                                 " 14\r\n"
                                                 "  2  6 Plyn\r\n"
                                                 "bez čísel\r\n"
                                                 "\r\n"));
    RecordVariables vars;
    EXPECT_EQ(readAll(vars), (std::vector<Record>{{1, 5, " Mama"}, {2, 6, " Plyn"}}));
    // The last lines were unreadable: the record variables still hold the last record.
    EXPECT_EQ(vars.recordDay, 2);
    EXPECT_EQ(vars.recordMonth, 6);
    EXPECT_EQ(vars.recordText, " Plyn");
}

TEST(RecordReader, ALongLineStaysOneRecordWithEveryCharacter) {
    TempWorkDir dir;
    // Starts with the blank after the month, which belongs to the text, so 301 characters must
    // come back. The record after it shows that reading goes on at the right place.
    std::string text = " ";
    for (int i = 0; i < 300; ++i) {
        text += static_cast<char>('a' + i % 26);
    }
    dir.write("DATA/PAMATAJ.ANO", " 3  4" + text + "\r\n 4  4 Dalsi\r\n");
    RecordVariables vars;
    EXPECT_EQ(readAll(vars), (std::vector<Record>{{3, 4, text}, {4, 4, " Dalsi"}}));
}

TEST(RecordReader, AnEmptyOrMissingFileHandsOverNothingAndKeepsTheVariables) {
    TempWorkDir dir;
    RecordVariables vars{7, 11, " previous"};
    // Starts as true, so that the false expected for the missing file must come from the call.
    bool opened = true;
    EXPECT_TRUE(readAll(vars, &opened).empty());
    EXPECT_FALSE(opened);

    // These files exist but hold no record, so opening succeeds although nothing is handed over.
    for (const char* content : {"", "\r\n", "\r\n\r\n  \r\n"}) {
        dir.write("DATA/PAMATAJ.ANO", content);
        EXPECT_TRUE(readAll(vars, &opened).empty()) << testing::PrintToString(content);
        EXPECT_TRUE(opened);
    }
    EXPECT_EQ(vars.recordDay, 7);
    EXPECT_EQ(vars.recordMonth, 11);
    EXPECT_EQ(vars.recordText, " previous");
}

TEST(RecordReader, ReadNextRecordReportsTheEndAndLeavesTheVariables) {
    // The empty line is passed over on the way to the record; the unreadable last one leads the
    // second call to the end.
    RecordReader reader({"", " 1  2 a", "x"});
    RecordVariables vars;
    ASSERT_TRUE(reader.ReadNextRecord(vars));
    EXPECT_EQ(vars.recordText, " a");
    EXPECT_FALSE(reader.ReadNextRecord(vars));
    // Asking again after the end must give the same answer and still leave the variables alone.
    EXPECT_FALSE(reader.ReadNextRecord(vars));
    EXPECT_EQ(vars.recordDay, 1);
    EXPECT_EQ(vars.recordMonth, 2);
}

} // namespace

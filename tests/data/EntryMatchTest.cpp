/*
 * Checks which list entry is assigned to each line of a file. A table of cases feeds a small
 * helper, which joins the file's lines into one text, offers the list's entries to an EntryMatch
 * one at a time in index order, and returns its answer. The answer holds one number per file line:
 * the index of an entry in the list, or noEntry where no entry is left for that line.
 */
#include "EntryMatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::vector<int> match(const Lines& file, const Lines& master) {
    std::string bytes;
    for (const std::string& line : file) {
        // The last line gets its line end too, and a file without lines gives an empty text.
        bytes += line + "\r\n";
    }
    const TextLines fileLines(bytes);
    EntryMatch entries(fileLines);
    for (std::size_t index = 0; index < master.size(); ++index) {
        entries.offer(static_cast<int>(index), master[index]);
    }
    return entries.entries();
}

constexpr int none = EntryMatch::noEntry;

TEST(EntryMatch, EachFileLineGetsAnEntryOfItsTextAndNoEntryServesTwoLines) {
    const struct {
        const char* what;
        Lines file;
        Lines master;
        // Indexed by file line: the file c, a, b against the list a, b, c gives 2, 0, 1.
        std::vector<int> entries;
    } cases[] = {
        {"the file written from the list", {"a", "b", "c"}, {"a", "b", "c"}, {0, 1, 2}},
        {"identical lines in order", {"a", "a", "b"}, {"a", "a", "b"}, {0, 1, 2}},
        {"another order", {"c", "a", "b"}, {"a", "b", "c"}, {2, 0, 1}},
        {"differs after the first lines", {"a", "c", "b"}, {"a", "b", "c"}, {0, 2, 1}},
        {"identical lines elsewhere", {"b", "a", "a"}, {"a", "a", "b"}, {2, 0, 1}},
        // Only as many lines as entries of that text; the first lines take them.
        {"more identical lines than entries", {"a", "a", "a"}, {"a", "b"}, {0, none, none}},
        {"a line the list lacks", {"a", "x", "b"}, {"a", "b"}, {0, none, 1}},
        {"a line the list lacks at the end", {"a", "b", "x"}, {"a", "b"}, {0, 1, none}},
        {"an entry the file lacks", {"a", "c"}, {"a", "b", "c"}, {0, 2}},
        {"an empty list", {"a"}, {}, {none}},
        {"an empty file", {}, {"a"}, {}},
        // Exactly the same bytes: case and trailing blanks count.
        {"a text that only resembles", {"Zubár ", "zubár"}, {"Zubár", "Zubár "}, {1, none}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(match(c.file, c.master), c.entries) << c.what;
    }
}

} // namespace

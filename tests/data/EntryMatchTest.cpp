#include "data/EntryMatch.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::vector<int> match(const Lines& file, const Lines& master) {
    std::string bytes;
    for (const std::string& line : file) {
        bytes += line + "\r\n";
    }
    const PackedLines fileLines = splitNonEmptyInPlace(bytes).lines;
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
        {"a line passed over takes a later entry of its text",
         {"a", "b", "a"},
         {"b", "a"},
         {1, 0, none}},
        {"an entry far from its line, and a later one of its text",
         {"b", "c", "d", "e", "f", "g", "h", "i", "j", "k",
          "l", "m", "n", "o", "p", "q", "r", "s", "a", "a"},
         {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
          "k", "l", "m", "n", "o", "p", "q", "r", "s", "a"},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 19}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(match(c.file, c.master), c.entries) << c.what;
    }
}

// The entries of each text go to the lines of that text in order: the k-th line of a text gets
// the k-th entry of that text.
std::vector<int> byTextInOrder(const Lines& file, const Lines& master) {
    std::map<std::string, std::vector<int>> entriesOf;
    for (std::size_t index = 0; index < master.size(); ++index) {
        entriesOf[master[index]].push_back(static_cast<int>(index));
    }
    std::map<std::string, std::size_t> taken;
    std::vector<int> entries;
    for (const std::string& line : file) {
        const std::vector<int>& of = entriesOf[line];
        std::size_t& next = taken[line];
        entries.push_back(next < of.size() ? of[next++] : EntryMatch::noEntry);
    }
    return entries;
}

} // namespace

// A file that goes mostly in step with the list, as a hand edit or another program leaves it:
// lines added, removed, moved near or far, duplicated; and one in another order altogether.
TEST(EntryMatch, AFileChangedHereAndThereMatchesAsByTextInOrder) {
    std::mt19937 random(5);
    const auto below = [&random](std::size_t bound) { return random() % bound; };
    for (int round = 0; round < 300; ++round) {
        Lines master;
        const std::size_t size = below(200);
        for (std::size_t i = 0; i < size; ++i) {
            // Few texts, so that identical lines are common.
            std::string line = "r";
            line += std::to_string(below(round % 2 == 0 ? 20 : 1000));
            master.push_back(std::move(line));
        }
        Lines file = master;
        for (std::size_t edits = below(8); edits > 0 && !file.empty(); --edits) {
            const std::size_t at = below(file.size());
            switch (below(4)) {
            case 0:
                file.erase(file.begin() + static_cast<long>(at));
                break;
            case 1:
                file.insert(file.begin() + static_cast<long>(at),
                            std::string("new").append(std::to_string(below(3))));
                break;
            case 2: // moved, maybe far
                file.push_back(file[at]);
                file.erase(file.begin() + static_cast<long>(at));
                break;
            default:
                file.insert(file.begin() + static_cast<long>(at), file[below(file.size())]);
            }
        }
        if (round % 50 == 0) {
            std::shuffle(file.begin(), file.end(), random);
        }
        ASSERT_EQ(match(file, master), byTextInOrder(file, master)) << "round " << round;
    }
}

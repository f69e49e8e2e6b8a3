#include "data/CarriedChanges.h"
#include "data/SideWork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

PackedLines packed(const Lines& lines) {
    PackedLines all;
    for (const std::string& line : lines) {
        all.push_back(line);
    }
    return all;
}

// Each carried line as "text@n" when it continues current line n, "text@file" when someone else
// wrote it; sorted, as the master list sorts anyway.
Lines described(const CarriedLines& carried) {
    Lines all;
    for (std::size_t i = 0; i < carried.lines.size(); ++i) {
        const int from = carried.fromCurrent[i];
        all.push_back(carried.lines[i] + "@" +
                      (from == CarriedLines::fromFileOnly ? "file" : std::to_string(from)));
    }
    std::sort(all.begin(), all.end());
    return all;
}

} // namespace

TEST(CarriedChanges, TheUsersChangesLandOnWhatTheFileHoldsNow) {
    struct Case {
        const char* what;
        Lines base;     // the file as the window last read or wrote it
        Lines current;  // the master list, with the user's changes
        Lines incoming; // the file now, changed by someone else
        Lines carried;
        std::size_t removedElsewhere;
    };
    const std::vector<Case> cases = {
        {"no change of the user's: the file as it is now",
         {"A", "B"},
         {"A", "B"},
         {"A", "B", "H"},
         {"A@0", "B@1", "H@file"},
         0},
        {"a new reminder",
         {"A", "B"},
         {"A", "B", "N"},
         {"A", "B", "H"},
         {"A@0", "B@1", "H@file", "N@2"},
         0},
        {"an edit of a line still there replaces it",
         {"A", "B"},
         {"A", "X"},
         {"H", "A", "B"},
         {"A@0", "H@file", "X@1"},
         0},
        {"an edit of a line someone else changed is added beside the change",
         {"A", "B"},
         {"A", "X"},
         {"A", "B2"},
         {"A@0", "B2@file", "X@1"},
         1},
        {"a delete takes its own line only",
         {"A", "B"},
         {"A"},
         {"A", "B", "H"},
         {"A@0", "H@file"},
         0},
        {"a delete of a line someone else deleted changes nothing more",
         {"A", "B"},
         {"A"},
         {"A", "H"},
         {"A@0", "H@file"},
         1},
        {"review deletes one of two equal lines, and only one",
         {"A", "A", "B"},
         {"A", "B"},
         {"A", "A", "B", "H"},
         {"A@0", "B@1", "H@file"},
         0},
        {"a line someone else deleted goes, the user's new one stays",
         {"A", "B"},
         {"A", "B", "N"},
         {"A"},
         {"A@0", "N@2"},
         0},
        {"the same line written by both is kept twice",
         {"A"},
         {"A", "N"},
         {"A", "N"},
         {"A@0", "N@1", "N@file"},
         0},
        {"a file emptied by someone else keeps only the user's additions",
         {"A", "B"},
         {"A", "B", "N"},
         {},
         {"N@2"},
         0},
    };
    for (const Case& c : cases) {
        const CarriedLines carried =
            carryChanges(LineBase::of(c.base), c.current, packed(c.incoming));
        EXPECT_EQ(described(carried), c.carried) << c.what;
        EXPECT_EQ(carried.removedElsewhere.size(), c.removedElsewhere) << c.what;
    }
    // What was lost elsewhere is named by the hash of its line.
    const CarriedLines edit =
        carryChanges(LineBase::of(Lines{"A", "B"}), {"A", "X"}, packed({"A"}));
    EXPECT_EQ(edit.removedElsewhere, std::vector<std::size_t>{lineHash("B")});
}

// The base is a sorted multiset of hashes whatever they are: few or many, equal ones, ones that
// differ only in their lowest or their highest byte, the extremes.
TEST(CarriedChanges, TheBaseHoldsEveryHashInOrder) {
    std::mt19937_64 random(11);
    std::vector<std::vector<std::size_t>> cases = {{}, {7}, {3, 1, 2}, {SIZE_MAX, 0, SIZE_MAX, 1}};
    std::vector<std::size_t> many;
    for (int i = 0; i < 100000; ++i) {
        many.push_back(i % 3 == 0 && i > 0 ? many[random() % many.size()] : random());
    }
    cases.push_back(many);
    std::vector<std::size_t> lowByte;
    std::vector<std::size_t> highByte;
    for (std::size_t i = 0; i < 1000; ++i) {
        lowByte.push_back(0x1234567800000000u | ((i * 37) % 256));
        highByte.push_back(((i * 37) % 256) << 56 | 0x42u);
    }
    cases.push_back(lowByte);
    cases.push_back(highByte);
    // Many that share their top bits, and many that differ in nothing else.
    std::vector<std::size_t> sameTop;
    std::vector<std::size_t> onlyTop;
    for (std::size_t i = 0; i < 5000; ++i) {
        sameTop.push_back(0xABCD000000000000u | ((i * 7919) % 5000));
        onlyTop.push_back(((i * 7919) % 5000) << 48 | 0x99u);
    }
    cases.push_back(sameTop);
    cases.push_back(onlyTop);
    for (const std::vector<std::size_t>& hashes : cases) {
        std::vector<std::size_t> expected = hashes;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(LineBase(hashes).hashes(), expected) << hashes.size();
    }
}

// A long list is measured with the file side by side on two threads; the change lands as it does
// on a short one.
TEST(CarriedChanges, ALongListTakesTheChangeAsAShortOneDoes) {
    for (const std::size_t count : {std::size_t{20}, linesWorthASideThread + 20}) {
        SCOPED_TRACE(count);
        Lines base;
        for (std::size_t i = 0; i < count; ++i) {
            base.push_back("L" + std::to_string(i));
        }
        // The user deleted L5, edited L7 into X and added N; someone else wrote H first and
        // deleted L9.
        Lines current = base;
        current[7] = "X";
        current.erase(current.begin() + 5);
        current.push_back("N");
        Lines incoming = base;
        incoming.erase(incoming.begin() + 9);
        incoming.insert(incoming.begin(), "H");

        Lines expected = {"H@file"};
        for (std::size_t i = 0; i < current.size(); ++i) {
            if (current[i] != "L9") {
                expected.push_back(current[i] + "@" + std::to_string(i));
            }
        }
        std::sort(expected.begin(), expected.end());
        const CarriedLines carried = carryChanges(LineBase::of(base), current, packed(incoming));
        EXPECT_EQ(described(carried), expected);
        EXPECT_TRUE(carried.removedElsewhere.empty());
    }
}

#pragma once

// The one order of every sorted list: Slovak alphabetical order as a Slovak reader expects it
// (á after a, č after c, ch after h), letter case ignored, a blank before a digit, the same on
// every host whatever its locale. Texts are Windows-1250 bytes.

#include "data/PackedLines.h"

#include <string>
#include <string_view>
#include <vector>

// Less than, equal to or greater than zero as a sorts before, with or after b.
int compareLines(std::string_view a, std::string_view b);

// A byte string whose plain byte order (operator<, memcmp) is the order of compareLines.
std::string sortKey(std::string_view line);

// The sort key of every line, key i for line i. A long list is shared out among threads.
PackedLines sortKeys(const PackedLines& lines);

// Whether every key is at most the one after it: the lines are in order already.
bool keysInOrder(const PackedLines& keys);
// The same answer as keysInOrder(sortKeys(lines)) without making a key: each line is compared
// with the one before it. A long list is shared out among threads.
bool linesInOrder(const PackedLines& lines);

// The indices of the keys in ascending order of the keys, equal keys in their own order; empty
// when the keys are in order already (found in one pass).
std::vector<std::size_t> stableOrder(const PackedLines& keys);

// Lines in the program's order.
struct SortedLines {
    PackedLines lines;
    // Whether sorting moved a line: the lines did not come in order.
    bool reordered = false;
};

// Puts lines into that order; lines that compare equal keep their order. A list already in order
// (as the program writes its file) is found so by comparing neighbours, without a key; any other
// is sorted with one key computed per line.
SortedLines sortedLines(PackedLines lines);

// Sorts into that order; lines that compare equal keep their order.
void sortLines(std::vector<std::string>& lines);

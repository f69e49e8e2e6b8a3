#pragma once

// The one order of every sorted list: Slovak alphabetical order as a Slovak reader expects it
// (á after a, č after c, ch after h), letter case ignored, a blank before a digit, the same on
// every host whatever its locale. Texts are Windows-1250 bytes.

#include <string>
#include <string_view>
#include <vector>

// Less than, equal to or greater than zero as a sorts before, with or after b.
int compareLines(std::string_view a, std::string_view b);

// A byte string whose plain byte order (operator<, memcmp) is the order of compareLines.
std::string sortKey(std::string_view line);

// Sorts into that order; lines that compare equal keep their order.
void sortLines(std::vector<std::string>& lines);

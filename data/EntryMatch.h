#pragma once

// Which master-list entry each line of the reminder file stands for. The day lists and the
// month view are built from the file, but opening or deleting one of their lines must reach the
// entry of that very line. The window writes the file from the master list, so line i is
// usually entry i; a file edited by hand while the window runs may hold its lines in another
// order, or lines the master list lacks. Lines of the same text are interchangeable, so any
// entry of exactly that text is the right one, as long as no entry stands for two lines.

#include "StringListFile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class EntryMatch {
public:
    static constexpr int noEntry = -1;

    // fileLines must outlive the match.
    explicit EntryMatch(const TextLines& fileLines);

    // Offers the entries of the master list, each once, in the list's order from index 0.
    void offer(int entry, std::string_view text);

    // The entry of each file line, or noEntry where no entry of that text was left for it.
    const std::vector<int>& entries() const { return entries_; }

private:
    void matchByText(int entry, std::string_view text);

    const TextLines& fileLines_;
    std::vector<int> entries_;
    // While every entry so far has equalled the file line of its index, nothing else is needed.
    bool inOrder_ = true;
    // Once they differ: the file lines not matched yet, by text, each text's lines in file order.
    struct Waiting {
        std::vector<std::size_t> lines;
        std::size_t next = 0;
    };
    std::unordered_map<std::string_view, Waiting> waiting_;
};

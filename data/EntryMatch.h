#pragma once

// Which master-list entry each line of the reminder file stands for. The day lists and the
// month view are built from the file, but opening or deleting one of their lines must reach the
// entry of that very line. The window writes the file from the master list, so line i is
// usually entry i; a file edited by hand while the window runs may hold its lines in another
// order, or lines the master list lacks. Lines of the same text are interchangeable, so any
// entry of exactly that text is the right one, as long as no entry stands for two lines.

#include "data/StringListFile.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

class EntryMatch {
public:
    static constexpr int noEntry = -1;

    // fileLines must outlive the match.
    explicit EntryMatch(const PackedLines& fileLines);

    // Offers the entries of the master list, each once, in the list's order from index 0.
    void offer(int entry, std::string_view text);

    // The entry of each file line, or noEntry where no entry of that text was left for it. Of
    // the lines of one text, the first take the entries of that text in their order.
    const std::vector<int>& entries();

private:
    struct Waiting {
        std::vector<std::size_t> lines;
        std::size_t next = 0;
    };
    void skipTo(std::size_t line);
    bool takeWaiting(int entry, std::string_view text);

    const PackedLines& fileLines_;
    std::vector<int> entries_;
    // The file and the list go mostly in step: a line added or removed here and there. The next
    // file line to meet an entry; file lines passed over wait, by text, in file order, for an
    // entry of their text.
    std::size_t next_ = 0;
    std::unordered_map<std::string_view, Waiting> waiting_;
    // Entries whose line is not near: matched once every file line is passed, as are the later
    // entries of their text, so that the entries of a text keep their order.
    std::vector<std::pair<int, std::string_view>> later_;
    std::unordered_set<std::string_view> textsLater_;
};

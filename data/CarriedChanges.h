#pragma once

// A hand edit, a sync tool or another program may change the reminder file while the window
// runs. The window then takes what the file holds now and carries the user's own changes onto
// it: what the user added since the file was last read or written is added, and what the user
// removed (deleted, or replaced by an edit) is removed where the file still holds it. A line that
// someone else wrote stays unless the user removed that very line.

#include "data/PackedLines.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

std::size_t lineHash(std::string_view line);

// The lines a list was built on, as a multiset of hashes: what the user's changes are measured
// against. A million lines cost eight megabytes. The hashes are sorted when first asked for:
// most runs never take a change from outside, and the start need not wait for the sort.
class LineBase {
public:
    LineBase() = default;
    explicit LineBase(std::vector<std::size_t> hashes) : hashes_(std::move(hashes)) {}
    template <class Lines> static LineBase of(const Lines& lines) {
        std::vector<std::size_t> hashes;
        hashes.reserve(lines.size());
        for (const auto& line : lines) {
            hashes.push_back(lineHash(line));
        }
        return LineBase(std::move(hashes));
    }

    // Sorted.
    const std::vector<std::size_t>& hashes() const;

private:
    mutable std::vector<std::size_t> hashes_;
    mutable bool sorted_ = false;
};

// What carrying the user's changes onto the file as it now is does to the current lines: some go,
// the lines someone else wrote come, the others stay as they are. A list that takes it this way
// keeps its order and its keys.
struct CarriedChange {
    // Indices of current lines that go, ascending: the user kept them, someone else removed them.
    std::vector<std::size_t> dropped;
    // The lines that someone else wrote, in no particular order.
    PackedLines added;
    // The hashes of lines the user removed that the file no longer holds either: an edit of a
    // line that someone else changed or deleted meanwhile.
    std::vector<std::size_t> removedElsewhere;
};

// Lines of the same text are interchangeable: of those the user kept, each continues one line of
// that text in the file, as far as the file has them. Lines is std::vector<std::string> or
// PackedLines.
template <class Lines = std::vector<std::string>>
CarriedChange carriedChange(const LineBase& base, const Lines& current,
                            const PackedLines& incoming);

// The same change as the list it gives.
struct CarriedLines {
    static constexpr int fromFileOnly = -1;

    // The new content of the list, in no particular order.
    std::vector<std::string> lines;
    // For each line, the index of the current line it continues (kept, or added by the user),
    // or fromFileOnly for a line that someone else wrote.
    std::vector<int> fromCurrent;
    // The hashes of lines the user removed that the file no longer holds either: an edit of a
    // line that someone else changed or deleted meanwhile.
    std::vector<std::size_t> removedElsewhere;
};

template <class Lines = std::vector<std::string>>
CarriedLines carryChanges(const LineBase& base, const Lines& current, const PackedLines& incoming);

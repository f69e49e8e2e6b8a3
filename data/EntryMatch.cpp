/*
 * Pairs entries with file lines of equal text in one forward walk. offer searches a short window
 * from next_ and leaves the lines it jumps over waiting by text; entries with no line near are put
 * off until entries() has passed the whole file. Offered texts are kept as views, so they must
 * stay valid until then.
 */
#include "data/EntryMatch.h"

#include <algorithm>

namespace {

// How far ahead of the next file line an entry's line is looked for.
constexpr std::size_t lookAhead = 16;

} // namespace

EntryMatch::EntryMatch(const PackedLines& fileLines)
    : fileLines_(fileLines), entries_(fileLines.size(), noEntry) {}

void EntryMatch::skipTo(std::size_t line) {
    for (; next_ < line; ++next_) {
        waiting_[fileLines_[next_]].lines.push_back(next_);
    }
}

bool EntryMatch::takeWaiting(int entry, std::string_view text) {
    if (waiting_.empty()) {
        return false;
    }
    const auto found = waiting_.find(text);
    // next runs through the waiting lines of a text, so each is given out once, in file order.
    if (found == waiting_.end() || found->second.next == found->second.lines.size()) {
        return false;
    }
    Waiting& lines = found->second;
    entries_[lines.lines[lines.next++]] = entry;
    return true;
}

void EntryMatch::offer(int entry, std::string_view text) {
    // An earlier entry of this text is still put off, and this one must not take a line ahead of
    // it.
    if (!textsLater_.empty() && textsLater_.contains(text)) {
        later_.emplace_back(entry, text);
        return;
    }
    // A line passed over comes before the next one.
    if (takeWaiting(entry, text)) {
        return;
    }
    const std::size_t end = std::min(fileLines_.size(), next_ + 1 + lookAhead);
    for (std::size_t line = next_; line < end; ++line) {
        if (fileLines_[line] == text) {
            skipTo(line);
            entries_[line] = entry;
            // skipTo stopped at the matched line, which is now taken and must not join the waiting
            // ones.
            ++next_;
            return;
        }
    }
    later_.emplace_back(entry, text);
    textsLater_.insert(text);
}

const std::vector<int>& EntryMatch::entries() {
    skipTo(fileLines_.size());
    for (const auto& [entry, text] : later_) {
        takeWaiting(entry, text);
    }
    later_.clear();
    textsLater_.clear();
    return entries_;
}

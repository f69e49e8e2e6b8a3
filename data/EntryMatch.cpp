#include "EntryMatch.h"

EntryMatch::EntryMatch(const TextLines& fileLines)
    : fileLines_(fileLines), entries_(fileLines.size(), noEntry) {}

void EntryMatch::offer(int entry, std::string_view text) {
    const auto index = static_cast<std::size_t>(entry);
    if (inOrder_) {
        if (index < fileLines_.size() && fileLines_[index] == text) {
            entries_[index] = entry;
            return;
        }
        // The lines before this one keep the entries of their own index; the others wait for an
        // entry of their text.
        inOrder_ = false;
        for (std::size_t line = index; line < fileLines_.size(); ++line) {
            waiting_[fileLines_[line]].lines.push_back(line);
        }
    }
    matchByText(entry, text);
}

void EntryMatch::matchByText(int entry, std::string_view text) {
    const auto found = waiting_.find(text);
    if (found == waiting_.end()) {
        return;
    }
    Waiting& lines = found->second;
    if (lines.next < lines.lines.size()) {
        entries_[lines.lines[lines.next++]] = entry;
    }
}

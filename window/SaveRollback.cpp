/*
 * Carries marks over a list rebuild by line tag, and after a failed save takes put-back lines out
 * again by comparing line counts between the window and the file. Tags are looked up afresh each
 * time, since an index shifts when lines are deleted.
 */
#include "window/SaveRollback.h"

#include <cstddef>
#include <unordered_map>

std::vector<platform::LineTag> markedTags(const platform::CheckListBox& list) {
    std::vector<platform::LineTag> tags;
    for (int index = 0; index < list.lineCount(); ++index) {
        if (list.checked(index)) {
            tags.push_back(list.tag(index));
        }
    }
    return tags;
}

void markTags(platform::CheckListBox& list, const std::vector<platform::LineTag>& tags) {
    for (const platform::LineTag tag : tags) {
        const int index = list.indexOfTag(tag);
        // A tag whose line is gone is skipped, and marks already set on other lines stay.
        if (index >= 0) {
            list.setChecked(index, true);
        }
    }
}

bool dropLinesTheFileLacks(platform::CheckListBox& master, const LineBase& file,
                           const std::vector<std::string>& waiting,
                           const std::vector<platform::LineTag>& putBack) {
    // How many more times the file holds each line than the window does; below zero, the
    // window holds a line the file lacks.
    std::unordered_map<std::size_t, long> surplus;
    for (const std::size_t hash : file.hashes()) {
        ++surplus[hash];
    }
    master.forEachLine([&surplus](int, std::string_view line) { --surplus[lineHash(line)]; });
    for (const std::string& line : waiting) {
        --surplus[lineHash(line)];
    }
    bool dropped = false;
    for (const platform::LineTag tag : putBack) {
        const int index = master.indexOfTag(tag);
        if (index < 0) {
            continue;
        }
        long& more = surplus[lineHash(master.line(index))];
        // If the file holds a line once and the master list twice, both put back, the count is 1 -
        // 2 = -1: the first copy goes, the count rises to 0 and the second stays.
        if (more < 0) {
            master.deleteLine(index);
            ++more;
            dropped = true;
        }
    }
    return dropped;
}

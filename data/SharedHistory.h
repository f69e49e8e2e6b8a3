#pragma once

// What a window knows of the reminder file it shares with another computer through a sync tool:
// the lines it started on, and every change since, in order: versions it took from outside (sync
// tools rename the other computer's version into place), its own saves, and what programs on
// this computer wrote in place. A conflict copy that the sync tool leaves is judged by it: which
// version both computers started from, and whether this window can tell that at all.

#include "data/CarriedChanges.h"
#include "data/PackedLines.h"
#include "data/WholeFile.h"

#include <cstddef>
#include <memory>
#include <vector>

class SharedHistory {
public:
    // A start on these lines; whether the other computer has them is not known.
    void startedOn(const LineBase& lines);
    enum class Change {
        taken, // a version renamed into place: maybe the other computer's
        saved, // the window's own save
        local, // written in place by a program on this computer: never the other computer's
    };
    // The file went from before to after, and holds version.
    void changed(Change kind, const FileVersion& version, const LineBase& before,
                 const LineBase& after);
    // The last change gave version after all (lines were appended to it).
    void lastChangeGave(const FileVersion& version);

    struct Judgement {
        enum class Verdict {
            mergeNow,
            // The other computer has merged it: its version holds this computer's.
            removeOnly,
            // This window cannot tell which of the lines at stake the other computer had; that
            // one can.
            mergeLater,
        } verdict;
        // What the merge judges deletions against: the version both started from, or where
        // that is not known, only the lines this computer deleted.
        std::shared_ptr<const LineBase> ancestor;
    };
    // How to take the copy beside the file: one of the two is this computer's version, the
    // other the other computer's.
    Judgement judge(const FileVersion& copy, const FileVersion& file, const PackedLines& copyLines,
                    const PackedLines& fileLines) const;

private:
    struct Step {
        Change kind;
        FileVersion version;
        std::vector<std::size_t> added;
        std::vector<std::size_t> removed;
    };
    // The lines this computer deleted since the start, and did not write again.
    std::shared_ptr<const LineBase> ownDeletions() const;
    // The lines after the first count steps.
    std::shared_ptr<const LineBase> linesAfter(std::size_t count) const;

    std::shared_ptr<const LineBase> start_ = std::make_shared<const LineBase>();
    std::vector<Step> steps_;
};

#include "window/SaveRollback.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A save that failed may first have taken in someone else's change: of the entries put back
// after it, those whose line the file no longer holds often enough go again.
TEST(SaveRollback, EntriesPutBackGoAgainWhereTheFileLacksTheirLine) {
    const struct {
        const char* what;
        Lines master; // tags 1, 2, ... in this order; the last one was put back
        Lines file;
        Lines waiting; // review's deletions, still waiting aside
        Lines kept;
        bool dropped;
    } cases[] = {
        {"the file holds it",
         {"  1  5 Mama", "  2  5 Plyn"},
         {"  2  5 Plyn", "  1  5 Mama"},
         {},
         {"  1  5 Mama", "  2  5 Plyn"},
         false},
        {"someone else removed it",
         {"  2  5 Plyn", "  1  5 Mama"},
         {"  2  5 Plyn"},
         {},
         {"  2  5 Plyn"},
         true},
        {"the file holds one of two",
         {"  1  5 Mama", "  1  5 Mama"},
         {"  1  5 Mama"},
         {},
         {"  1  5 Mama"},
         true},
        {"the file holds both",
         {"  1  5 Mama", "  1  5 Mama"},
         {"  1  5 Mama", "  1  5 Mama"},
         {},
         {"  1  5 Mama", "  1  5 Mama"},
         false},
        {"the file's one is waiting aside",
         {"  1  5 Mama"},
         {"  1  5 Mama"},
         {"  1  5 Mama"},
         {},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        platform::CheckListBox master;
        std::vector<platform::LineTag> tags;
        for (std::size_t index = 0; index < c.master.size(); ++index) {
            tags.push_back(static_cast<platform::LineTag>(index + 1));
        }
        master.setLines(c.master, tags);
        const platform::LineTag putBack = tags.back();

        EXPECT_EQ(dropLinesTheFileLacks(master, LineBase::of(c.file), c.waiting, {putBack}),
                  c.dropped);
        EXPECT_EQ(master.lines(), c.kept);
        EXPECT_EQ(master.indexOfTag(putBack) >= 0, !c.dropped);
    }
}

} // namespace

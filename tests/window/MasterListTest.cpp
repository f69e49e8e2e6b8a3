#include "tests/window/WindowFixture.h"

#include "tests/support/PeakMemory.h"
#include "tests/support/TestCounts.h"

#include <cstdio>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

class MasterList : public WindowFixture {};

TEST_F(MasterList, EveryEntryGetsATagOfItsOwnAtLoadAndWhenAdded) {
    writeReminders(
        {reminderLine(5, 5, "Zubár"), reminderLine(1, 1, "Nový rok"), reminderLine(5, 5, "Zubár")});
    TForm1& f = start();

    std::vector<platform::LineTag> tags = f.ListBox5->tags();
    const int added = f.addToMasterList(w(reminderLine(2, 2, "Kino")));
    EXPECT_EQ(utf8(f.ListBox5->line(added)), reminderLine(2, 2, "Kino"));
    tags.push_back(f.ListBox5->tag(added));

    // Identical lines are entries of their own too.
    const std::set<platform::LineTag> distinct(tags.begin(), tags.end());
    // Three loaded lines and one added make 4. The two Zubár lines read alike, so tags derived
    // from the text would give 3.
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(distinct.count(platform::noTag), 0u);
    for (const platform::LineTag tag : tags) {
        EXPECT_EQ(f.ListBox5->tag(f.ListBox5->indexOfTag(tag)), tag);
    }
}

TEST_F(MasterList, SavingWritesTheListInItsOrder) {
    writeReminders({reminderLine(5, 5, "Zubár"), reminderLine(1, 1, "Nový rok")});
    TForm1& f = start();
    // After loading, index 0 is the 1.1. entry. Saving does not sort again, so 9.9. stays ahead of
    // 5.5. in the file.
    f.ListBox5->setLine(0, w(reminderLine(9, 9, "Čistiareň")));
    f.saveMasterList();
    EXPECT_EQ(utf8(dir_.read("DATA/PAMATAJ.ANO")),
              reminderLine(9, 9, "Čistiareň") + "\r\n" + reminderLine(5, 5, "Zubár") + "\r\n");
}

// A save and someone else's change at a million reminders take the file's bytes a few times over
// and a few numbers per line, never a string or a sort key per line: the list is not copied.
TEST_F(MasterList, AtAMillionLinesASaveAndAnOutsideChangeCopyNoLine) {
    const std::size_t count = countFromEnvironment("KVETOLIK_MANY_LINES", 1'000'000, 200'000);
    std::string bytes;
    bytes.reserve(count * 40);
    for (std::size_t i = 0; i < count; ++i) {
        char line[96];
        std::snprintf(line, sizeof line, "%3zu%3zu Pripomienka %07zu na celkom dlhom riadku\r\n",
                      1 + i % 28, 1 + (i / 28) % 12, i);
        bytes += line;
    }
    dir_.write("DATA/PAMATAJ.ANO", bytes);
    TForm1& f = start();
    const double fileMegabytes = static_cast<double>(bytes.size()) / (1024 * 1024);
    bytes = {};

    struct Case {
        const char* what;
        std::function<void()> act;
        int linesAfter;
        // The growth allowed, in times the file.
        double most;
    };
    // The file read, split and compared, the hashes of its lines; the address sanitizer adds its
    // shadow and holds freed buffers back for a while. A copy of every line as a string of its
    // own and a sort key for each took more than seven times the file.
#if defined(__SANITIZE_ADDRESS__)
    constexpr double timesTheFile = 12;
#else
    constexpr double timesTheFile = 5;
#endif
#if defined(__SANITIZE_ADDRESS__)
    constexpr double unchangedTimesTheFile = 2;
#else
    constexpr double unchangedTimesTheFile = 1;
#endif
    const int lines = static_cast<int>(count);
    const Case cases[] = {
        // Over a file as the window last wrote it the save holds only the hashes of the lines,
        // never the file's bytes whole: they go out straight from the list.
        {"a save over the file as the window read it", [&] { f.saveMasterList(); }, lines,
         unchangedTimesTheFile},
        {"a save", [&] { f.saveMasterList(); }, lines, timesTheFile},
        {"a line added outside",
         [&] {
             std::ofstream(dir_.path() / "DATA/PAMATAJ.ANO", std::ios::binary | std::ios::app)
                 << "  3  5 Zvonka\r\n";
             f.reminderFileChanged();
         },
         lines + 1, timesTheFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PeakMemory memory;
        c.act();
        EXPECT_LT(static_cast<double>(memory.growthInMegabytes()), c.most * fileMegabytes);
        EXPECT_EQ(f.ListBox5->lineCount(), c.linesAfter);
    }
}

} // namespace

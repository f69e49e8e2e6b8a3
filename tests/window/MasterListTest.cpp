/*
 * Checks the master list ListBox5 against the reminder file: start() loads the lines written
 * beforehand, each entry carries a tag of its own, and saveMasterList() writes the entries back as
 * they stand.
 */
#include "WindowFixture.h"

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

} // namespace

/*
 * Tests the review mode of the window, in which lines of the master list ListBox5 are marked,
 * deleted, brought back and finally written to the reminder file. BB11 enters the mode and Timer1
 * then slides the lists; B0 to B4 act on the marks and entries, and BB12 leaves. Deletions stay in
 * the list until BB12 writes the file and rebuilds the day lists, so the tests compare list, file
 * and moduleState before and after that click. The reminders must be written before the window
 * starts, and ticks are given by hand, so no test waits for real time.
 */
#include "tests/window/WindowFixture.h"

#include "data/Collation.h"
#include "data/Paths.h"
#include "data/StringListFile.h"
#include "data/Text.h"
#include "data/WholeFile.h"
#include "platform/system/Timer.h"
#include "tests/support/FileSizeLimit.h"

#include <QStyle>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// Twelve reminders around the start date, 30 April 2004, so that every day list has lines.
const Lines twelve = {
    reminderLine(30, 4, "Zubár"),       reminderLine(30, 4, "Banka"),
    reminderLine(1, 5, "Mama"),         reminderLine(1, 5, "Sviatok práce"),
    reminderLine(2, 5, "Plyn"),         reminderLine(3, 5, "Kino"),
    reminderLine(4, 5, "Čerňík"),       reminderLine(6, 5, "Servis"),
    reminderLine(8, 5, "Koniec vojny"), reminderLine(24, 12, "Vianoce"),
    reminderLine(1, 1, "Nový rok"),     reminderLine(12, 12, "Oslava"),
};

// The helpers act on the current window through form(), so a test has to start it before using
// them.
class Review : public WindowFixture {
protected:
    // Start-up, the command buttons brought up as the mouse over the banner does, "Prezeraj a
    // maž" and the whole slide.
    TForm1& startAndEnterReview() {
        // The command buttons must be up first, as BB11 is one of them.
        TForm1& f = startWithButtons();
        enterReview();
        return f;
    }
    void enterReview() {
        form().BB11->click();
        // The whole slide takes 93 ticks; after the last one the master list is shown and in its
        // place, which clicks on its lines need.
        tick(93);
    }
    void tick(int times) {
        // Calls the timer's handler directly, so the steps are exact in number and do not depend
        // on the interval.
        for (int i = 0; i < times; ++i) {
            form().Timer1->tick();
        }
    }

    // The review buttons that are enabled, by name.
    std::string enabledButtons() {
        // The names come in the fixed order B0 to B4 with one blank between them, and the text is
        // empty when none is enabled. Expected values such as "B0 B2" rely on that order.
        TForm1& f = form();
        std::string names;
        for (platform::Button* button : {f.B0, f.B1, f.B2, f.B3, f.B4}) {
            if (button->isEnabled()) {
                names += (names.empty() ? "" : " ") + button->objectName().toStdString();
            }
        }
        return names;
    }

    // A click on the check box of a master-list line, as the user makes it.
    void clickCheckBoxOf(int index) {
        platform::CheckListBox& list = *form().ListBox5;
        // A line out of view cannot be clicked, so the list is scrolled first and the rectangle is
        // taken afterwards.
        list.scrollToLine(index);
        const QRect line = list.lineRect(index);
        // Finds the middle of the check box from the style's own measures. With a frame margin of
        // 2 and a box 13 wide, the click lands 3 + 6 = 9 to the right of the line's left edge.
        const int margin = list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        const int box = list.style()->pixelMetric(QStyle::PM_IndicatorWidth);
        const QPoint at(line.left() + margin + box / 2, line.center().y());
        // Sent to the window and not to the list, so it takes the way of a real click and reaches
        // whatever lies at that point.
        QTest::mouseClick(form().windowHandle(), Qt::LeftButton, {},
                          list.viewport()->mapTo(&form(), at));
    }

    // In the order of the list and not in that of the clicks.
    Lines markedLines() { return checkedLines(*form().ListBox5); }

    // The reminder file as UTF-8 lines.
    Lines fileLines() {
        // Converted line by line, so the result compares directly with utf8Lines() of a list.
        Lines lines;
        for (const std::string& line : splitLines(dir_.read("DATA/PAMATAJ.ANO"))) {
            lines.push_back(utf8(line));
        }
        return lines;
    }

    // UTF-8 lines in the master list's order.
    static Lines sorted(Lines utf8) {
        // The lines are converted before sorting and back afterwards, because sortLines() is given
        // them in the form the master list holds, not in UTF-8.
        std::vector<std::string> lines;
        for (const std::string& line : utf8) {
            lines.push_back(w(line));
        }
        sortLines(lines);
        utf8.clear();
        for (const std::string& line : lines) {
            // The parameter hides the function utf8() in here, hence the call by its full name.
            utf8.push_back(text::toUtf8(line));
        }
        return utf8;
    }
};

TEST_F(Review, EnteringShowsTheWholeListWithItsCountsWhileTheListsSlide) {
    const struct {
        Lines reminders;
        const char* count;
        const char* enabled;
    } cases[] = {
        {twelve, "12", "B0 B2"},
        {{}, "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        writeReminders(c.reminders);
        TForm1& f = startWithButtons();
        // Clicked directly instead of through enterReview(), so that the state before the first
        // tick can be checked.
        f.BB11->click();

        EXPECT_EQ(f.Panel9->caption(), c.count);
        EXPECT_EQ(f.Panel10->caption(), "0");
        // With nothing marked there is nothing to unmark or delete, which leaves B0 and B2. An
        // empty list offers none of the five.
        EXPECT_EQ(enabledButtons(), c.enabled);
        for (platform::Control* shown : f.reviewControls()) {
            EXPECT_TRUE(shown->shown()) << shown->widget().objectName().toStdString();
        }
        for (platform::Control* hidden :
             ControlGroup{f.BB, f.BB1, f.BB2, f.BB3, f.BB6, f.BB7, f.BB11}) {
            EXPECT_FALSE(hidden->shown()) << hidden->widget().objectName().toStdString();
        }
        EXPECT_TRUE(f.BB14->shown());
        // BB14 is the one command button that stays in view, moved to its place for the review.
        EXPECT_EQ(f.BB14->left(), bb14ReviewLeft);
        EXPECT_TRUE(f.reviewModeActive());

        // The slide is the timer's: one step a tick, at the fast pace, the master list last.
        EXPECT_EQ(moduleState.reviewSlideActive, 1);
        tick(1);
        EXPECT_EQ(f.Timer1->interval(), 1);
        EXPECT_EQ(f.ListBox1->left(), -10);
        EXPECT_FALSE(f.ListBox5->shown());
        // With the tick above this makes 93, the length of the slide that enterReview() counts on.
        tick(92);
        EXPECT_EQ(moduleState.reviewSlideActive, 0);
        EXPECT_TRUE(f.ListBox5->shown());
        EXPECT_EQ(f.ListBox5->top(), 2);
        EXPECT_EQ(f.ListBox4->left(), -590);
        EXPECT_EQ(utf8Lines(*f.ListBox5), sorted(c.reminders));
        // Closes the window before the next case writes its reminders and starts a new one.
        form_.reset();
    }
}

TEST_F(Review, TheButtonsWorkBeforeTheSlideHasEnded) {
    writeReminders(twelve);
    TForm1& f = startWithButtons();
    f.BB11->click();
    // No tick has been given yet, so the master list is not in view, but its marks and counts must
    // work already.
    f.B0->click();
    EXPECT_EQ(markedLines().size(), 12u);
    EXPECT_EQ(f.Panel10->caption(), "12");
    f.B3->click();
    EXPECT_EQ(f.Panel9->caption(), "0");
    EXPECT_EQ(moduleState.reviewSlideActive, 1); // the slide goes on meanwhile

    // Leaving stops the slide where it is and puts every list back.
    tick(40);
    f.BB12->click();
    // 40 and 60 ticks are more than the 93 of a whole slide. A slide still running would have
    // moved the lists in them, so their place at 0 shows that leaving stopped it.
    tick(60);
    EXPECT_EQ(moduleState.reviewSlideActive, 0);
    for (platform::ListBox* list : f.dayLists()) {
        EXPECT_EQ(list->left(), 0) << list->objectName().toStdString();
    }
    EXPECT_FALSE(f.ListBox5->shown());
    // The place above the window where the master list waits outside a review.
    EXPECT_EQ(f.ListBox5->top(), -232);
}

TEST_F(Review, TheLinesASearchFoundAreOfferedForDeletingOnEntering) {
    writeReminders(twelve);
    TForm1& f = startWithButtons();
    f.BB14->click();
    // Found within words: "Nový rok" and "Sviatok práce" contain it, the other ten reminders do
    // not.
    f.Edit2->setCaption("ok");
    f.BB5->click();
    ASSERT_EQ(f.Panel13->caption(), "2");
    // The window is running with its results, so only the entering is repeated here, not the
    // start.
    enterReview();
    EXPECT_EQ(f.Panel10->caption(), "2");
    // In list order, 1 January before 1 May.
    EXPECT_EQ(markedLines(),
              (Lines{reminderLine(1, 1, "Nový rok"), reminderLine(1, 5, "Sviatok práce")}));
    EXPECT_EQ(enabledButtons(), "B0 B1 B2 B3");
    f.B3->click();
    EXPECT_EQ(f.Panel9->caption(), "10");
}

TEST_F(Review, MarkingByHandCountsTheMarksAndSetsTheButtons) {
    writeReminders(twelve);
    TForm1& f = startAndEnterReview();
    // The first line, one in the middle and the last of the twelve.
    for (const int index : {0, 5, 11}) {
        clickCheckBoxOf(index);
    }
    EXPECT_EQ(f.Panel10->caption(), "3");
    EXPECT_EQ(moduleState.markedCount, 3);
    EXPECT_EQ(enabledButtons(), "B0 B1 B2 B3");

    for (int index = 0; index < 12; ++index) {
        // The three lines marked above are skipped, as a second click would take their marks away.
        if (!f.ListBox5->checked(index)) {
            clickCheckBoxOf(index);
        }
    }
    EXPECT_EQ(f.Panel10->caption(), "12");
    // With every line marked, B0 has nothing left to mark and is disabled.
    EXPECT_EQ(enabledButtons(), "B1 B2 B3");

    clickCheckBoxOf(3);
    EXPECT_EQ(f.Panel10->caption(), "11");
    EXPECT_EQ(enabledButtons(), "B0 B1 B2 B3");
}

TEST_F(Review, MarkAllUnmarkAllAndInvert) {
    writeReminders(twelve);
    TForm1& f = startAndEnterReview();
    // The steps build on one another: each starts from the marks the one before it left.
    const struct {
        platform::Button* button;
        const char* marked;
        const char* enabled;
    } steps[] = {
        {f.B2, "12", "B1 B2 B3"}, // nothing marked: invert marks all
        {f.B2, "0", "B0 B2"},     // and again unmarks all
        {f.B0, "12", "B1 B2 B3"}, // mark all
        {f.B1, "0", "B0 B2"},     // unmark all
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.button->objectName().toStdString());
        step.button->click();
        EXPECT_EQ(f.Panel10->caption(), step.marked);
        // The caption is compared with the marks really set, so a counter that runs apart from the
        // list is noticed.
        EXPECT_EQ(std::to_string(markedLines().size()), step.marked);
        EXPECT_EQ(enabledButtons(), step.enabled);
    }

    // Some marked: invert marks exactly the others.
    clickCheckBoxOf(1);
    clickCheckBoxOf(2);
    const Lines before = utf8Lines(*f.ListBox5);
    f.B2->click();
    EXPECT_EQ(f.Panel10->caption(), "10");
    EXPECT_EQ(enabledButtons(), "B0 B1 B2 B3");
    Lines expected = before;
    // Removes positions 1 and 2, the two lines clicked above. Ten of the twelve remain.
    expected.erase(expected.begin() + 1, expected.begin() + 3);
    EXPECT_EQ(markedLines(), expected);
}

TEST_F(Review, DeletingThreeOfTwelveWaitsForTheFileAndRestoreBringsThemBack) {
    writeReminders(twelve);
    TForm1& f = startAndEnterReview();
    const std::string fileBefore = dir_.read("DATA/PAMATAJ.ANO"); // as start-up sorted it
    // Lines and tags are kept from before the deletion, so that the restored list can be compared
    // with them entry by entry.
    const Lines all = utf8Lines(*f.ListBox5);
    const std::vector<platform::LineTag> tags = f.ListBox5->tags();
    for (const int index : {0, 4, 9}) {
        clickCheckBoxOf(index);
    }
    // Must be read before B3 is clicked, since the marked lines are gone from the list afterwards.
    const Lines deleted = markedLines();

    f.B3->click();
    EXPECT_EQ(f.Panel9->caption(), "9");
    EXPECT_EQ(f.Panel10->caption(), "0");
    // B4 joins the buttons now that there is something to bring back.
    EXPECT_EQ(enabledButtons(), "B0 B2 B4");
    Lines left = all;
    for (const std::string& line : deleted) {
        // The deleted lines come from this same list, so the search finds each of them, as erase()
        // requires.
        left.erase(std::find(left.begin(), left.end(), line));
    }
    EXPECT_EQ(utf8Lines(*f.ListBox5), left);
    EXPECT_TRUE(markedLines().empty());
    // Deleting changes the list alone. The file is written on leaving.
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), fileBefore);

    // Restored: the very entries, tags and all, in their places, and nothing marked.
    f.B4->click();
    EXPECT_EQ(f.Panel9->caption(), "12");
    EXPECT_EQ(f.Panel10->caption(), "0");
    EXPECT_EQ(utf8Lines(*f.ListBox5), all);
    EXPECT_EQ(f.ListBox5->tags(), tags);
    EXPECT_TRUE(markedLines().empty());
    EXPECT_EQ(enabledButtons(), "B0 B2");
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), fileBefore);
}

TEST_F(Review, LeavingWritesTheFileRebuildsTheListsAndPutsEverythingBack) {
    writeReminders(twelve);
    TForm1& f = startAndEnterReview();
    const Lines all = utf8Lines(*f.ListBox5);
    // Zubár and Banka, the two reminders of today.
    for (int index = 0; index < 12; ++index) {
        // Found by text, because the position of a line depends on how start-up sorted the file.
        const std::string line = utf8(f.ListBox5->line(index));
        if (line == reminderLine(30, 4, "Zubár") || line == reminderLine(30, 4, "Banka")) {
            clickCheckBoxOf(index);
        }
    }
    f.B3->click();
    const Lines left = utf8Lines(*f.ListBox5);
    ASSERT_EQ(left.size(), 10u);

    f.BB12->click();
    // The file must hold the remaining lines in the order of the master list.
    EXPECT_EQ(fileLines(), left);
    // Today's two reminders were the ones deleted, so the rebuilt list is empty.
    EXPECT_TRUE(f.ListBox1->lines().empty());
    EXPECT_EQ(utf8Lines(*f.ListBox2),
              (Lines{dayLine(1, 5, "Mama", "Sobota"), dayLine(1, 5, "Sviatok práce", "Sobota")}));
    EXPECT_EQ(moduleState.titleCursor, 0.0f);
    EXPECT_FALSE(f.reviewModeActive());
    EXPECT_EQ(f.BB14->left(), bb14FormLeft);
    EXPECT_FALSE(f.ListBox5->shown());
    EXPECT_EQ(f.ListBox5->top(), -232);
    for (platform::ListBox* list : f.dayLists()) {
        EXPECT_EQ(list->left(), 0);
        EXPECT_TRUE(list->shown());
    }
    for (platform::Control* hidden : f.reviewControls()) {
        EXPECT_FALSE(hidden->shown()) << hidden->widget().objectName().toStdString();
    }
    EXPECT_TRUE(f.BB->shown());
    EXPECT_FALSE(f.B4->isEnabled());

    // The next review starts from the file: nothing to bring back, and the list slides in from
    // higher up.
    f.BB13MouseMove();
    enterReview();
    EXPECT_EQ(f.Panel9->caption(), "10");
    EXPECT_FALSE(f.B4->isEnabled());
    EXPECT_EQ(f.ListBox5->top(), -2);
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(Review, DeletingEveryLineLeavesAnEmptyFileAndEmptyLists) {
    writeReminders(twelve);
    TForm1& f = startAndEnterReview();
    f.B0->click();
    f.B3->click();
    EXPECT_EQ(f.ListBox5->lineCount(), 0);
    EXPECT_EQ(f.Panel9->caption(), "0");
    // Nothing is left to mark or delete, but the deleted entries can still be brought back.
    EXPECT_EQ(enabledButtons(), "B4");
    f.BB12->click();
    // No bytes at all, not even a line break.
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), "");
    for (platform::ListBox* list : f.dayLists()) {
        EXPECT_EQ(list->lineCount(), 0) << list->objectName().toStdString();
    }
}

TEST_F(Review, LeavingShowsTheBannerOnlyWhenNoOtherModeIsOpen) {
    writeReminders(twelve);
    TForm1& f = startAndEnterReview();
    f.BB12->click();
    EXPECT_TRUE(f.Panel1->shown());
    for (platform::Control* button : f.commandButtons()) {
        EXPECT_FALSE(button->shown()) << button->widget().objectName().toStdString();
    }
    // Leaving also switches the mouse handlers, which are compared by name. With date entry open,
    // the same button has another handler, as checked at the end.
    EXPECT_EQ(f.BitBtn1->onMouseMove.name, "BB10MouseMove");
    EXPECT_EQ(f.Panel16->onMouseMove.name, "Panel15MouseMove");

    // Date entry stays open through a review: its boxes and the command buttons stay in view.
    f.BB13MouseMove();
    // Opens date entry before the review, so that another mode is still open when the review ends.
    f.BB3->click();
    enterReview();
    f.BB12->click();
    EXPECT_FALSE(f.Panel1->shown());
    for (platform::Control* button : f.commandButtons()) {
        EXPECT_TRUE(button->shown()) << button->widget().objectName().toStdString();
    }
    EXPECT_TRUE(f.ComboBox1->shown());
    EXPECT_EQ(moduleState.dateEntryMode, 1);
    EXPECT_EQ(f.BitBtn1->onMouseMove.name, "BB11MouseMove");
}

TEST_F(Review, ASearchInReviewMarksExactlyWhatItFoundForDeleting) {
    writeReminders(twelve);
    TForm1& f = startAndEnterReview();
    clickCheckBoxOf(0); // a mark of the user's own, which the search replaces
    f.BB14->click();
    EXPECT_TRUE(f.Edit2->shown());
    EXPECT_EQ(f.BB14->left(), bb14ReviewLeft);
    const Lines found = {reminderLine(1, 1, "Nový rok"), reminderLine(1, 5, "Sviatok práce")};
    // In capitals, although the reminders have it in small letters: the search ignores case.
    f.Edit2->setCaption("OK");
    f.BB5->click();
    EXPECT_EQ(markedLines(), found);
    EXPECT_EQ(f.Panel10->caption(), "2");
    EXPECT_EQ(f.Panel13->caption(), "2");
    EXPECT_EQ(enabledButtons(), "B0 B1 B2 B3");

    f.B3->click();
    EXPECT_EQ(f.ListBox5->lineCount(), 10);
    // The count of found lines falls with the deletion, from 2 to 0, because both of them were
    // deleted.
    EXPECT_EQ(f.Panel13->caption(), "0");
    for (const std::string& line : found) {
        const Lines left = utf8Lines(*f.ListBox5);
        EXPECT_EQ(std::find(left.begin(), left.end(), line), left.end()) << line;
    }

    // Leaving during the search writes the deletions and keeps the search and its results.
    f.BB12->click();
    EXPECT_EQ(fileLines(), utf8Lines(*f.ListBox5));
    EXPECT_EQ(moduleState.searchState, SearchState::shown);
    EXPECT_EQ(utf8Lines(*f.ListBox4), found);
}

TEST_F(Review, ASearchInReviewThatFindsNothingAddsNoLineAndCountsNone) {
    writeReminders(twelve);
    TForm1& f = startAndEnterReview();
    f.BB14->click();
    f.Edit2->setCaption("ok");
    f.BB5->click();
    // A search with results comes first, so that the one below has old lines, counts and marks to
    // clear away.
    ASSERT_EQ(f.Panel13->caption(), "2");
    f.Edit2->setCaption("xyz");
    f.BB5->click();
    EXPECT_TRUE(f.ListBox4->lines().empty());
    EXPECT_EQ(f.Panel13->caption(), "0");
    EXPECT_EQ(f.Panel10->caption(), "0");
    EXPECT_TRUE(markedLines().empty());
    EXPECT_EQ(enabledButtons(), "B0 B2");
}

TEST_F(Review, WhenTheFileCannotBeWrittenLeavingSaysSoAndDeletesNothing) {
    writeReminders(twelve);
    TForm1& f = startAndEnterReview();
    const std::string fileBefore = dir_.read("DATA/PAMATAJ.ANO"); // as start-up sorted it
    clickCheckBoxOf(0);
    clickCheckBoxOf(1);
    f.B3->click();
    const Lines left = utf8Lines(*f.ListBox5);
    std::string expectedMessage;
    {
        // Twelve reminders do not fit into this limit, so the save fails. The limit ends with the
        // block, and later saves in this test go through.
        FileSizeLimit limit(16);
        f.BB12->click();
        // What the data layer says for the same failure: the file and the reason.
        try {
            // Repeats the failing save while the limit still holds, so the expected text carries
            // the system's own reason and need not be spelled out here.
            saveLines(reminderFilePath, f.ListBox5->lines().toVector());
        } catch (const FileError& error) {
            expectedMessage = utf8(error.what());
        }
    }
    // Had the save above succeeded, there would be no expected message, and the comparison below
    // would mean nothing.
    ASSERT_FALSE(expectedMessage.empty());
    EXPECT_EQ(messages_.texts, Lines{expectedMessage});
    EXPECT_NE(expectedMessage.find("DATA/PAMATAJ.ANO"), std::string::npos);
    // The failed save must leave the old file whole, not cut off at the limit.
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), fileBefore);

    // Review is left all the same, and nothing is deleted: the entries are back in the master
    // list, which holds what the file and the lists show, every listed line its entry.
    EXPECT_FALSE(f.reviewModeActive());
    EXPECT_FALSE(f.ListBox5->shown());
    EXPECT_EQ(utf8Lines(*f.ListBox5), fileLines());
    EXPECT_EQ(f.ListBox1->lineCount(), 2);
    ASSERT_EQ(f.ListBox2->lineCount(), 2);
    for (const platform::ListBox* list : f.dayLists()) {
        for (int index = 0; index < list->lineCount(); ++index) {
            // A tag that is not in the master list gives a negative index. A day-list line without
            // its entry could not be changed or deleted later.
            EXPECT_GE(f.FindInMasterList(list->tag(index)), 0) << utf8(list->line(index));
        }
    }

    // No later save deletes them; deleting them again does.
    f.BB13MouseMove();
    enterReview();
    // The entries were put back on leaving, so there is nothing for B4 to restore.
    EXPECT_FALSE(f.B4->isEnabled());
    EXPECT_EQ(f.Panel9->caption(), "12");
    f.BB12->click();
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), fileBefore);
    f.BB13MouseMove();
    enterReview();
    clickCheckBoxOf(0);
    clickCheckBoxOf(1);
    f.B3->click();
    f.BB12->click();
    // The lines left by the first attempt: the same two were deleted, and this time the file was
    // written.
    EXPECT_EQ(fileLines(), left);
    // Still the one message of the failed save, so the later two went through without a report.
    EXPECT_EQ(messages_.texts.size(), 1u);
    EXPECT_FALSE(f.B4->isEnabled());
}

} // namespace

/*
 * Drives the search through the window's real controls and checks what it leaves behind. A search
 * fills ListBox4 with the matching lines, checks the same entries in the master list ListBox5, and
 * shows the counts in Panel13 and Panel10, while moduleState keeps the text and the stage of the
 * search. The tests follow that state through a search with and without matches, reopening, Esc, a
 * day step and a rerun after an edit. The reminders are written before the window starts, as it
 * has to find them there.
 */
#include "tests/window/WindowFixture.h"

#include "data/Text.h"

#include <QTest>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// The marks are read from ListBox5 and not from the result list, so a test can compare the two
// lists independently.
class Search : public WindowFixture {
protected:
    // Opens the search, puts the text into the box and presses Enter there.
    void search(std::string_view utf8Text) {
        // The click on BB14 also clears an earlier search, so this can be called again in the same
        // window. The key goes straight to the box and is handled before keyClick returns, so the
        // results can be checked at once.
        TForm1& f = form();
        f.BB14->click();
        f.Edit2->setCaption(w(utf8Text));
        QTest::keyClick(f.Edit2, Qt::Key_Return);
    }
    Lines markedLines() { return checkedLines(*form().ListBox5); }
};

TEST_F(Search, FindsTheStoredLinesWhateverTheirCaseAndAccentsAndMarksThem) {
    const Lines reminders = {reminderLine(4, 5, "Čerňík Ján"), reminderLine(12, 5, "Kino"),
                             reminderLine(20, 6, "cernikova ulica"), reminderLine(30, 4, "CERNIK")};
    // Both sides are compared without case and accents: cernik finds Čerňík, and ČERŇÍK finds
    // cernikova, where it is only part of a word. The typed date has to match the padded columns,
    // so " 12  5" fits the start of " 12  5 Kino". With one of the four reminders not found, B0
    // stays on.
    const struct {
        Lines master;
        const char* typed;
        Lines found;
        bool b0;
    } cases[] = {
        // Three of three: nothing is left to mark, so B0 is off.
        {{reminders[0], reminders[2], reminders[3]},
         "cernik",
         {reminderLine(4, 5, "Čerňík Ján"), reminderLine(20, 6, "cernikova ulica"),
          reminderLine(30, 4, "CERNIK")},
         false},
        {reminders,
         "ČERŇÍK",
         {reminderLine(4, 5, "Čerňík Ján"), reminderLine(20, 6, "cernikova ulica"),
          reminderLine(30, 4, "CERNIK")},
         true},
        // The date fields are searched too.
        {reminders, " 12  5", {reminderLine(12, 5, "Kino")}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        writeReminders(c.master);
        TForm1& f = startWithButtons();
        search(c.typed);

        EXPECT_EQ(utf8Lines(*f.ListBox4), c.found);
        EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::red);
        const std::string count = std::to_string(c.found.size());
        // Right after a search the found and the marked counts agree, because every result gets
        // marked.
        EXPECT_EQ(f.Panel13->caption(), count);
        EXPECT_EQ(f.Panel10->caption(), count);
        EXPECT_EQ(moduleState.foundCount, static_cast<int>(c.found.size()));
        EXPECT_EQ(moduleState.markedCount, static_cast<int>(c.found.size()));
        EXPECT_EQ(markedLines(), c.found);
        EXPECT_EQ(f.B0->isEnabled(), c.b0);
        EXPECT_TRUE(f.B1->isEnabled());
        EXPECT_TRUE(f.B3->isEnabled());
        // Each result carries the tag of the master-list entry it stands for.
        for (int index = 0; index < f.ListBox4->lineCount(); ++index) {
            // The tag ties a result to its entry even where two entries have the same text. The
            // assertion on the index must come before the line is read, as an unknown tag gives a
            // negative one.
            const int entry = f.ListBox5->indexOfTag(f.ListBox4->tag(index));
            ASSERT_GE(entry, 0);
            EXPECT_EQ(f.ListBox5->line(entry), f.ListBox4->line(index));
        }
        EXPECT_EQ(moduleState.searchState, SearchState::shown);
        // The text is kept as typed, with its capitals and accents, not in the form used for
        // comparing.
        EXPECT_EQ(utf8(moduleState.lastSearchText), c.typed);
        EXPECT_EQ(f.focusWidget(), f.Edit2->lineEdit());
        form_.reset();
    }
}

TEST_F(Search, WithoutAMatchTheOthersListSaysSo) {
    writeReminders({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino")});
    TForm1& f = startWithButtons();
    // A search with one match comes first, so that the empty one has a count and a mark to clear.
    search("Mama");
    ASSERT_EQ(f.Panel10->caption(), "1");
    search("oslava");
    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{"Žiaden nález."});
    // The message takes up a row of the result list but stands for no entry, so it carries no tag.
    EXPECT_EQ(f.ListBox4->tag(0), platform::noTag);
    EXPECT_EQ(f.Panel13->caption(), "0");
    EXPECT_EQ(f.Panel10->caption(), "0");
    EXPECT_TRUE(markedLines().empty());
    EXPECT_FALSE(f.B1->isEnabled());
    EXPECT_FALSE(f.B3->isEnabled());
}

TEST_F(Search, OpeningItShowsTheSearchFieldsAndKeepsTheText) {
    writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama")});
    TForm1& f = startWithButtons();
    search("mama");
    f.BB14->click();
    EXPECT_EQ(utf8(f.Edit2->caption()), "mama");
    EXPECT_TRUE(f.ListBox4->lines().empty()); // reopening clears the results and the marks
    EXPECT_TRUE(markedLines().empty());
    EXPECT_EQ(f.Panel13->caption(), "0");
    for (platform::Control* shown : f.findControls()) {
        EXPECT_TRUE(shown->shown()) << shown->widget().objectName().toStdString();
    }
    // Edit2 also serves for editing a line, where it can be wider, so opening the search has to
    // set its width.
    EXPECT_EQ(f.Edit2->width(), 177);
    EXPECT_FALSE(f.Panel1->shown());
    // Without these roles BB does not take Enter or Esc, the keys that run and end the search in
    // the box.
    EXPECT_FALSE(f.BB->defaultRole());
    EXPECT_FALSE(f.BB->cancelRole());
    EXPECT_EQ(f.BitBtn1->onMouseMove.name, "ListBox5MouseMove");
    EXPECT_EQ(f.Panel16->onMouseMove.name, "ListBox6MouseMove");

    // Esc ends the search; opening it again still offers the text.
    QTest::keyClick(f.Edit2, Qt::Key_Escape);
    // Esc turns the search off and greys the result list, but the text survives for the next
    // opening.
    EXPECT_EQ(moduleState.searchState, SearchState::off);
    EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::silver);
    f.BB14->click();
    EXPECT_EQ(utf8(f.Edit2->caption()), "mama");
}

TEST_F(Search, ADayStepKeepsTheResults) {
    writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama"),
                    reminderLine(2, 5, "Mamin sviatok")});
    TForm1& f = startWithButtons();
    search("mam");
    const Lines results = {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Mamin sviatok")};
    ASSERT_EQ(utf8Lines(*f.ListBox4), results);
    // The step leads to Saturday 1 May, so ListBox1 shows Mama and ListBox2 the Sunday after it.
    // Only these day lists change: the two results and their marks stay.
    f.BB2->click();
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(1, 5, "Mama", "Sobota")});
    EXPECT_EQ(utf8Lines(*f.ListBox2), Lines{dayLine(2, 5, "Mamin sviatok", "Nedeľa")});
    EXPECT_EQ(utf8Lines(*f.ListBox4), results);
    EXPECT_EQ(moduleState.searchState, SearchState::shown);
    EXPECT_EQ(f.Panel13->caption(), "2");
    EXPECT_EQ(markedLines(), results);
}

TEST_F(Search, TheRerunAfterAnEditSearchesAgainWithTheTextItRanWith) {
    writeReminders({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino"),
                    reminderLine(3, 5, "Mamin sviatok")});
    TForm1& f = startWithButtons();
    search("mam");
    ASSERT_EQ(f.Panel13->caption(), "2");

    // An edit of a result, as its save leaves things: the entry replaced and saved, the lists
    // rebuilt around the held search, the box holding the edited line.
    moduleState.searchState = SearchState::held;
    moduleState.editMode = 1;
    // Makes sure index 1 really is Kino before it is overwritten below. Kino lacks "mam", while
    // "Kino s mamou" contains it, so the edit raises the matches from two to three.
    ASSERT_EQ(utf8(f.ListBox5->line(1)), reminderLine(2, 5, "Kino"));
    f.ListBox5->setLine(1, w(reminderLine(2, 5, "Kino s mamou")));
    f.saveMasterList();
    // The box now holds the edited line. A rerun that read its text from here would find that one
    // line instead of three.
    f.Edit2->setCaption(w(reminderLine(2, 5, "Kino s mamou")));
    // The width and Panel14 are set as an edit leaves them, so that the checks below prove the
    // rerun puts them back.
    f.Edit2->resize(220, f.Edit2->height());
    f.Panel14->show();

    f.rerunSearch();
    EXPECT_EQ(utf8(f.Edit2->caption()), "mam");
    EXPECT_EQ(utf8Lines(*f.ListBox4),
              (Lines{reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino s mamou"),
                     reminderLine(3, 5, "Mamin sviatok")}));
    EXPECT_EQ(f.Panel13->caption(), "3");
    EXPECT_EQ(f.Panel10->caption(), "3");
    // The rerun turns the held search back into a shown one and ends edit mode.
    EXPECT_EQ(moduleState.searchState, SearchState::shown);
    EXPECT_EQ(moduleState.editMode, 0);
    EXPECT_EQ(f.Edit2->width(), 177);
    EXPECT_FALSE(f.Panel14->shown());
    EXPECT_TRUE(f.Label12->shown());
    EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::red);
}

} // namespace

/*
 * Tests the editing of a stored reminder in the main window: opening it by double-click from a day
 * list, the search results, the month view or the review list, then saving or leaving it. A test
 * writes a reminder file, starts the window on it, drives it with keys, clicks and timer ticks,
 * and compares the file, the master list in ListBox5, the day lists and the collected messages.
 * The fixture keeps one window in form_, so tests that loop over cases reset it before the next
 * start. Messages pile up across windows and have to be cleared by hand.
 */
#include "tests/window/EditingFixture.h"

#include "platform/system/Timer.h"
#include "window/NamedHandler.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// Today is Friday 30 April 2004 unless a test sets another day: Today is 30.4., Tomorrow 1.5.,
// the day after 2.5., Others 3.5. to 5.5.

namespace {

using Lines = std::vector<std::string>;

// The helpers act on the window that is already running, so startWith or startActive has to come
// first. None of them checks its outcome; the calling test asserts what it relies on.
class EditReminder : public Editing {
protected:
    // Review mode with its slide run to the end.
    void enterReview() {
        // The slide moves only with the ticks given here, so the helper needs no real waiting and
        // returns with the review ready for marks and double-clicks.
        TForm1& f = form();
        f.BB13MouseMove();
        f.BB11->click();
        for (int tick = 0; tick < 93; ++tick) {
            f.Timer1->tick();
        }
    }
    // Takes UTF-8 and converts it with w, since captions hold Windows-1250. Enter in Edit2 runs
    // the search; the same box later shows the text of an edited reminder, so the search text has
    // to be restored after an edit.
    void search(std::string_view utf8Text) {
        TForm1& f = form();
        f.BB13MouseMove();
        f.BB14->click();
        f.Edit2->setCaption(w(utf8Text));
        QTest::keyClick(f.Edit2, Qt::Key_Return);
    }
    // Each string must match the start of a line in the review list.
    static void markInReview(TForm1& f, const Lines& utf8Lines) {
        for (const std::string& line : utf8Lines) {
            f.ListBox5->setChecked(lineStartingWith(*f.ListBox5, line), true);
        }
        // Called once after the loop, so the form brings its counts and buttons up to date with
        // all the new marks together.
        f.ListBox5ClickCheck();
    }
};

// The reminder opened and the one deleted is the one of the line clicked, where a piece of its
// text would find another: OK changes only that one, Delete takes exactly that one away.
TEST_F(EditReminder, TheLineClickedOpensAndDeletesItsOwnReminder) {
    // One case runs twice, once to edit and once to delete. The list number is an index into
    // dayLists: 0 is Today, 1 Tomorrow, 2 the day after. The occurrence counts from 0 among lines
    // with the same start, so 1 in the case of two identical lines means the second "Mama", and
    // only that entry may become "Mamaka".
    const struct {
        const char* what;
        Lines file;
        // The file as a hand edit leaves it while the window runs (empty: not changed).
        Lines fileEdited;
        // Saved and deleted are given in the master list's order, which is also the order in which
        // the file is written. After the hand edit that moves Kino to the front, a save therefore
        // puts it last again.
        int list;
        const char* line;
        int occurrence;
        const char* opened;
        Lines saved;   // after "ka" is added to the opened line
        Lines deleted; // after the line is deleted instead
    } cases[] = {
        {"the same text on two dates",
         {reminderLine(1, 5, "Zubár"), reminderLine(2, 5, "Zubár")},
         {},
         2,
         "2.5.  Zubár",
         0,
         "  2  5 Zubár",
         {reminderLine(1, 5, "Zubár"), reminderLine(2, 5, "Zubárka")},
         {reminderLine(1, 5, "Zubár")}},
        {"a text inside a longer one",
         {reminderLine(1, 5, "Zubár Peter"), reminderLine(2, 5, "Zubár")},
         {},
         2,
         "2.5.  Zubár",
         0,
         "  2  5 Zubár",
         {reminderLine(1, 5, "Zubár Peter"), reminderLine(2, 5, "Zubárka")},
         {reminderLine(1, 5, "Zubár Peter")}},
        {"one character",
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "A")},
         {},
         2,
         "2.5.  A",
         0,
         "  2  5 A",
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Aka")},
         {reminderLine(1, 5, "Mama")}},
        {"digits and blanks",
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "12 5")},
         {},
         2,
         "2.5.  12 5",
         0,
         "  2  5 12 5",
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "12 5ka")},
         {reminderLine(1, 5, "Mama")}},
        {"two identical lines",
         {reminderLine(1, 5, "Mama"), reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn")},
         {},
         1,
         "1.5.  Mama",
         1,
         "  1  5 Mama",
         {reminderLine(1, 5, "Mama"), reminderLine(1, 5, "Mamaka"), reminderLine(2, 5, "Plyn")},
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn")}},
        {"a file in another order than the list",
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"), reminderLine(3, 5, "Kino")},
         {reminderLine(3, 5, "Kino"), reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn")},
         2,
         "2.5.  Plyn",
         0,
         "  2  5 Plyn",
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plynka"), reminderLine(3, 5, "Kino")},
         {reminderLine(1, 5, "Mama"), reminderLine(3, 5, "Kino")}},
    };
    // A day list's line goes on after the reminder's text with the name of the weekday, so lines
    // are counted by their start. A start also matches longer texts: "2.5.  Zubár" counts "2.5.
    // Zubárka" too.
    const auto linesStartingWith = [](const platform::ListBox& list, const std::string& start) {
        const Lines shown = utf8Lines(list);
        return std::count_if(shown.begin(), shown.end(),
                             [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both halves of a case need the same untouched start. The return type is written out
        // because a deduced one would drop the reference and ask for a copy of the form.
        const auto startCase = [&]() -> TForm1& {
            TForm1& f = startWith(c.file);
            if (!c.fileEdited.empty()) {
                writeReminders(c.fileEdited);
                // This rebuilds the day lists from the rewritten file while the master list keeps
                // the order it was loaded with. Plyn is then third in the file but second in the
                // master list, so a position in one cannot stand for a position in the other.
                f.BB13MouseMove();
                f.BB6->click();
            }
            return f;
        };

        // First half: open the line, add "ka" and save.
        TForm1& f = startCase();
        platform::ListBox& list = *f.dayLists()[c.list];
        open(list, c.line, c.occurrence);
        ASSERT_TRUE(editOpen(f));
        EXPECT_EQ(utf8(f.Edit2->caption()), c.opened);
        // The focus has to be in the box's inner line editor, or a user's typing would not reach
        // the opened text.
        EXPECT_EQ(f.focusWidget(), f.Edit2->lineEdit());
        appendAndSave(f, "ka");
        EXPECT_TRUE(editClosed(f));
        EXPECT_EQ(reminderFile(), fileOf(c.saved));
        EXPECT_EQ(utf8Lines(*f.ListBox5), c.saved);
        // Exactly one line may carry the addition; a second would mean that a neighbour with a
        // similar text was changed as well.
        EXPECT_EQ(linesStartingWith(list, std::string(c.line) + "ka"), 1);
        EXPECT_TRUE(messages_.texts.empty());
        form_.reset();

        // Second half, in a new window: the references from the first half ended with
        // form_.reset() and must not be used here.
        TForm1& g = startCase();
        platform::ListBox& again = *g.dayLists()[c.list];
        // Counted beforehand because the start need not be unique: with two identical lines the
        // count goes from 2 to 1, in the other cases from 1 to 0.
        const auto before = linesStartingWith(again, c.line);
        deleteWithKey(again, c.line, c.occurrence);
        EXPECT_EQ(reminderFile(), fileOf(c.deleted));
        EXPECT_EQ(utf8Lines(*g.ListBox5), c.deleted);
        EXPECT_EQ(g.Panel9->caption(), std::to_string(c.deleted.size()));
        // The lists are rebuilt from the file, which holds the line no more.
        EXPECT_EQ(linesStartingWith(again, c.line), before - 1);
        EXPECT_TRUE(messages_.texts.empty());
        form_.reset();
    }
}

// An unsaved new reminder and an edit cannot share the bottom strip: opening a line hides Edit1
// and drops its draft. The file at the end also shows the master list's order, which compares the
// lines as text, day first: "  1  5" comes before " 30  4", although 30 April is the earlier date.
TEST_F(EditReminder, OpeningFromADayListTakesTheBottomStripFromANewReminder) {
    TForm1& f = startWith({reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama")});
    QTest::keyClick(f.ListBox2, Qt::Key_Insert);
    ASSERT_TRUE(f.Edit1->shown());
    type(f.Edit1, "Rozpísané");
    open(*f.ListBox1, "30.4.  Zubár");

    ASSERT_TRUE(editOpen(f));
    EXPECT_EQ(f.Edit2->width(), 220);
    // What the new reminder, the date entry and the month view use must be out of sight, while the
    // command buttons stay usable beside the edit.
    expectVisible({f.M, f.Panel13, f.Panel5, f.Panel6, f.Panel7, f.Panel8, f.ComboBox1, f.ComboBox2,
                   f.ComboBox3, f.Label12, f.Panel1, f.BB8, f.BB9, f.Edit1, f.Panel11},
                  false);
    expectVisible({f.BB, f.Panel14, f.BB1, f.BB2, f.BB3, f.BB6, f.BB7, f.BB11, f.BB14}, true);
    // These roles decide which button Enter and Esc press. They have to be given up while the edit
    // is open, so that both keys serve the edit, and they are expected back after OK.
    EXPECT_FALSE(f.BB->defaultRole());
    EXPECT_FALSE(f.BB->cancelRole());
    // The mouse-move handlers are exchanged for the time of the edit and compared by name. The
    // checks after OK name the ones that must be back, so an edit that forgets to restore one
    // fails there.
    expectMouseMove({f.BB, f.BitBtn1, f.BitBtn2, f.BitBtn3}, "ListBox5MouseMove");
    EXPECT_EQ(f.Panel16->onMouseMove.name, "ListBox6MouseMove");

    // OK gives the strip back as the form has it; the command buttons stay in view.
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    EXPECT_TRUE(editClosed(f));
    EXPECT_TRUE(f.BB->defaultRole());
    EXPECT_TRUE(f.BB->cancelRole());
    expectMouseMove({f.BB, f.BitBtn1, f.BitBtn2, f.BitBtn3}, "BB10MouseMove");
    EXPECT_EQ(f.Panel16->onMouseMove.name, "Panel15MouseMove");
    EXPECT_TRUE(f.BB7->isVisible());
    // The new reminder was left unsaved.
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama"), reminderLine(30, 4, "Zubár")}));
}

// The stored line whole, however long and whatever it holds; OK without a change writes the
// same bytes back, and typing cannot lengthen a line beyond what it came with.
TEST_F(EditReminder, OpeningShowsTheWholeStoredLineAndOkWritesItBackByteForByte) {
    // The 253 byte values from 1 to 255 without CR and LF, which would split the line in the file.
    // The counter is an int because a char type could not reach the bound of 256.
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n') {
            everyByte += static_cast<char>(byte);
        }
    }
    // The long line is counted in Windows-1250, one byte to a character: 7 for the date and its
    // blank, 53 for the sentence and 30 times "x" make 90. The line with every byte comes to 7 +
    // 253 = 260.
    const struct {
        const char* what;
        std::string line; // Windows-1250
        bool fromReview;
    } cases[] = {
        {"four blanks in a row, from the review list", w("  1  5 Kino    s Petrom"), true},
        {"four blanks in a row, from Tomorrow", w("  1  5 Kino    s Petrom"), false},
        {"ninety characters",
         w("  1  5 ") + w("Dlhá pripomienka, ktorá sa do políčka nezmestí celá, ") +
             std::string(90 - 7 - 53, 'x'),
         false},
        {"every byte but the line ends", "  1  5 " + everyByte, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written as raw bytes, so that the comparison at the end is with exactly what was in the
        // file before the window started.
        const std::string bytes = c.line + "\r\n";
        dir_.write("DATA/PAMATAJ.ANO", bytes);
        TForm1& f = startActive();
        if (c.fromReview) {
            enterReview();
            doubleClick(*f.ListBox5, 0);
        } else {
            doubleClick(*f.ListBox2, 0);
        }
        ASSERT_TRUE(editOpen(f));
        EXPECT_TRUE(f.Edit2->caption() == c.line) << "not the whole line";

        // Typing at the end is refused when the line is longer than the box takes.
        f.Edit2->end(false);
        type(f.Edit2, "y");
        // The line with Kino has 23 bytes and takes the "y", which Backspace removes again. The
        // lines of 90 and 260 bytes are already past the limit and stay as they were.
        const std::string expected = c.line.size() >= 65 ? c.line : c.line + "y";
        EXPECT_TRUE(f.Edit2->caption() == expected);
        QTest::keyClick(f.Edit2, Qt::Key_Backspace);
        // With the "y" refused, Backspace has taken the line's own last character. Typing it again
        // must work, because a long line may grow back to the length it came with, and the text is
        // then unchanged for OK.
        if (c.line.size() >= 65) {
            type(f.Edit2, utf8(std::string(1, c.line.back())));
        }
        QTest::keyClick(f.Edit2, Qt::Key_Return);
        EXPECT_TRUE(editClosed(f));
        EXPECT_TRUE(reminderFile() == bytes) << "the line changed";
        EXPECT_TRUE(messages_.texts.empty());
        form_.reset();
    }
}

TEST_F(EditReminder, ChangingTheMonthMovesTheReminderButNotItsPlaceInTheList) {
    // The day has to be set before the window starts, because the day lists are filled for it.
    setToday(2004, 12, 15);
    TForm1& f = startWith({reminderLine(15, 1, "Zima"), reminderLine(15, 12, "Porada")});
    ASSERT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(15, 12, "Porada", "Streda")});
    open(*f.ListBox1, "15.12.  Porada");
    EXPECT_EQ(utf8(f.Edit2->caption()), reminderLine(15, 12, "Porada"));
    // Day and month take three characters each, so position 3 with length 3 is the month: " 15 12
    // Porada" becomes " 15  1 Porada".
    f.Edit2->setSelection(3, 3);
    type(f.Edit2, "  1");
    QTest::keyClick(f.Edit2, Qt::Key_Return);

    // The reminder now falls on 15 January and leaves Today, which had no other line.
    EXPECT_TRUE(f.ListBox1->lines().empty());
    // Where it stood, though the list would sort it first now.
    const Lines saved = {reminderLine(15, 1, "Zima"), reminderLine(15, 1, "Porada")};
    EXPECT_EQ(utf8Lines(*f.ListBox5), saved);
    EXPECT_EQ(reminderFile(), fileOf(saved));
    // The title starts over at the number of Today's lines, which is 0 now.
    EXPECT_EQ(moduleState.titleCursor, 0.0f);
}

// An edit holds its own entry while others are deleted, the entry itself is deleted, or review
// deletes and brings back entries in between.
TEST_F(EditReminder, AnOpenEditStaysTiedToItsEntry) {
    const Lines file = {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"),
                        reminderLine(3, 5, "Kino")};
    // The step in between runs after " v meste" has been typed but before OK. The flag tells
    // whether OK can still find the entry; if not, the file must be just as that step left it.
    const struct {
        const char* what;
        std::function<void(TForm1&)> between;
        bool saved;
        Lines after;
    } cases[] = {
        {"another reminder deleted before it",
         [](TForm1& f) { deleteWithKey(*f.ListBox2, "1.5.  Mama"); },
         true,
         {reminderLine(2, 5, "Plyn"), reminderLine(3, 5, "Kino v meste")}},
        {"the reminder itself deleted",
         [](TForm1& f) { deleteWithKey(*f.ListBox4, "3.5.  Kino"); },
         false,
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn")}},
        {"deleted in review and not brought back",
         [this](TForm1& f) {
             // Review takes entries out of the master list without writing the file. As the
             // refused OK writes nothing either, the file still holds all three lines.
             enterReview();
             markInReview(f, {reminderLine(1, 5, "Mama"), reminderLine(3, 5, "Kino")});
             f.B3->click();
         },
         false, file},
        {"deleted in review and brought back",
         [this](TForm1& f) {
             // Mama and Kino are deleted and brought back, then Mama alone is deleted again. The
             // edit has to find Kino although its entry was away for a while and its place in the
             // list has changed.
             enterReview();
             markInReview(f, {reminderLine(1, 5, "Mama"), reminderLine(3, 5, "Kino")});
             f.B3->click();
             f.B4->click();
             markInReview(f, {reminderLine(1, 5, "Mama")});
             f.B3->click();
         },
         true,
         // The save writes the master list, and with it what review deleted.
         {reminderLine(2, 5, "Plyn"), reminderLine(3, 5, "Kino v meste")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TForm1& f = startWith(file);
        open(*f.ListBox4, "3.5.  Kino");
        f.Edit2->end(false);
        type(f.Edit2, " v meste");
        c.between(f);
        ASSERT_TRUE(editOpen(f));
        // OK is clicked directly, since the step in between may have moved the focus out of Edit2,
        // where Enter would be pressed.
        f.BB5->click();

        EXPECT_EQ(reminderFile(), fileOf(c.after));
        if (c.saved) {
            EXPECT_TRUE(messages_.texts.empty());
            EXPECT_TRUE(editClosed(f));
        } else {
            // A refused save gives one message and leaves the edit open with the typed text, so
            // the user can still copy it.
            EXPECT_EQ(messages_.texts,
                      Lines{"Upravovaná pripomienka už v zozname nie je, preto sa nič neuložilo. "
                            "Text zostáva v okne, aby sa nestratil."});
            EXPECT_TRUE(editOpen(f));
            EXPECT_EQ(utf8(f.Edit2->caption()), reminderLine(3, 5, "Kino v meste"));
        }
        form_.reset();
        messages_.texts.clear();
    }
}

// The search state goes from shown to held while a result is being edited and back to shown after
// OK. The new text "Otcov sviatok" no longer contains "mam", so the repeated search finds one line
// instead of two, and the count, the marks and the list must all agree on that.
TEST_F(EditReminder, AnEditOfASearchResultRunsTheSearchAgainWithTheNewCount) {
    TForm1& f = startWith({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino"),
                           reminderLine(3, 5, "Mamin sviatok")});
    search("mam");
    ASSERT_EQ(f.Panel13->caption(), "2");
    open(*f.ListBox4, "  3  5 Mamin");
    EXPECT_EQ(moduleState.searchState, SearchState::held);
    EXPECT_EQ(utf8(f.Edit2->caption()), reminderLine(3, 5, "Mamin sviatok"));
    // The text begins after the 7 characters of the date, so this selects the 5 letters of
    // "Mamin".
    f.Edit2->setSelection(7, 5);
    type(f.Edit2, "Otcov");
    QTest::keyClick(f.Edit2, Qt::Key_Return);

    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino"),
                                      reminderLine(3, 5, "Otcov sviatok")}));
    EXPECT_EQ(moduleState.searchState, SearchState::shown);
    EXPECT_EQ(moduleState.editMode, 0);
    // Edit2 held the reminder during the edit; the search text must be back in it, or a further
    // Enter would search for the wrong words.
    EXPECT_EQ(utf8(f.Edit2->caption()), "mam");
    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{reminderLine(1, 5, "Mama")});
    EXPECT_EQ(f.Panel13->caption(), "1");
    EXPECT_EQ(f.Panel10->caption(), "1");
    EXPECT_EQ(checkedLines(*f.ListBox5), Lines{reminderLine(1, 5, "Mama")});
    EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::red);
    EXPECT_FALSE(f.Panel14->shown());
    EXPECT_TRUE(f.Label12->shown());
    // The day lists were rebuilt around the held results.
    EXPECT_EQ(utf8Lines(*f.ListBox3), Lines{dayLine(2, 5, "Kino", "Nedeľa")});
}

// Whatever moves the view, leaves review or deletes while an edit of a search result is open,
// the results stay in view and OK saves the edit, then runs the search again.
TEST_F(EditReminder, AnEditOfASearchResultIsSavedWhateverHappensMeanwhile) {
    // The edit turns "Mamin" into "Maminej", which still contains "mam", so the repeated search
    // has to find the edited line again. The results expected in the meantime show the old text,
    // because nothing is saved before OK.
    const Lines bothResults = {reminderLine(1, 5, "Mama"), reminderLine(3, 5, "Mamin sviatok")};
    const struct {
        const char* what;
        std::function<void(TForm1&)> between;
        Lines resultsMeanwhile;
        Lines saved;
    } cases[] = {
        {"a day forward",
         [](TForm1& f) { f.BB2->click(); },
         bothResults,
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino"),
          reminderLine(3, 5, "Maminej sviatok")}},
        {"a day back",
         [](TForm1& f) { f.BB1->click(); },
         bothResults,
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino"),
          reminderLine(3, 5, "Maminej sviatok")}},
        {"review entered and left",
         [this](TForm1& f) {
             enterReview();
             f.BB12->click();
         },
         bothResults,
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino"),
          reminderLine(3, 5, "Maminej sviatok")}},
        {"midnight",
         [this](TForm1& f) {
             // The tick lets the window notice the new day. With 1 May as Today, 3 May belongs to
             // the day after tomorrow, so an ordinary rebuild of the others list would lose the
             // results; the held search must prevent that.
             clock_.set({2004, 5, 1}, {0, 0, 0, 3});
             f.Timer1->tick();
         },
         bothResults,
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino"),
          reminderLine(3, 5, "Maminej sviatok")}},
        {"another result deleted",
         [](TForm1& f) { deleteWithKey(*f.ListBox4, "  1  5 Mama"); },
         {reminderLine(3, 5, "Mamin sviatok")},
         {reminderLine(2, 5, "Kino"), reminderLine(3, 5, "Maminej sviatok")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TForm1& f = startWith({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Kino"),
                               reminderLine(3, 5, "Mamin sviatok")});
        search("mam");
        open(*f.ListBox4, "  3  5 Mamin");
        f.Edit2->setSelection(7, 5);
        type(f.Edit2, "Maminej");
        c.between(f);
        ASSERT_TRUE(editOpen(f));
        // Held, not shown: this state keeps the results in the others list while the lists around
        // it are rebuilt.
        EXPECT_EQ(moduleState.searchState, SearchState::held);
        EXPECT_EQ(utf8Lines(*f.ListBox4), c.resultsMeanwhile);
        QTest::keyClick(f.Edit2, Qt::Key_Return);

        // The search's own strip is back: its box, count and OK, no edit.
        EXPECT_EQ(moduleState.editMode, 0);
        EXPECT_FALSE(f.Panel14->shown());
        EXPECT_TRUE(messages_.texts.empty());
        EXPECT_EQ(reminderFile(), fileOf(c.saved));
        EXPECT_EQ(moduleState.searchState, SearchState::shown);
        EXPECT_EQ(utf8(f.Edit2->caption()), "mam");
        // Every saved line holds "mam" but Kino.
        Lines found = c.saved;
        // What remains is the expected result of the repeated search: two lines in the first four
        // cases, one where Mama was deleted.
        std::erase(found, reminderLine(2, 5, "Kino"));
        EXPECT_EQ(utf8Lines(*f.ListBox4), found);
        EXPECT_EQ(f.Panel13->caption(), std::to_string(found.size()));
        form_.reset();
    }
}

// Unlike an edit of a search result, one opened from Today ends the search at once. OK then has no
// search to repeat: the others list gets its own lines and colour back, and the marks and counts
// of the search are cleared. The title starts over at 1, the number of Today's lines.
TEST_F(EditReminder, ATodayEditEndsTheSearchAndOkGivesTheOthersListBack) {
    TForm1& f = startWith({reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama"),
                           reminderLine(3, 5, "Mamin sviatok")});
    search("mam");
    ASSERT_EQ(f.Panel13->caption(), "2");
    open(*f.ListBox1, "30.4.  Zubár");
    EXPECT_EQ(moduleState.searchState, SearchState::off);
    QTest::keyClick(f.Edit2, Qt::Key_Return);

    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{dayLine(3, 5, "Mamin sviatok", "Pondelok")});
    EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::silver);
    EXPECT_TRUE(checkedLines(*f.ListBox5).empty());
    EXPECT_EQ(moduleState.markedCount, 0);
    EXPECT_EQ(moduleState.foundCount, 0);
    EXPECT_EQ(f.Panel10->caption(), "0");
    EXPECT_EQ(moduleState.titleCursor, 1.0f);
}

// The month list shows lines of several days, and "Zubár" is also the beginning of "Zubár Peter"
// on another date. The double-click leaves the month view, yet must still open the entry of the
// line that was clicked. After OK the others list is back to its own days, which leaves only 3.5.
TEST_F(EditReminder, ADoubleClickEndsTheMonthViewAndOpensTheMonthLinesOwnReminder) {
    TForm1& f = startWith({reminderLine(1, 5, "Zubár Peter"), reminderLine(2, 5, "Zubár"),
                           reminderLine(3, 5, "Kino")});
    f.BB13MouseMove();
    f.BB3->click();
    f.M->click();
    f.ComboBox2->setCaption("5");
    f.BB5->click();
    ASSERT_EQ(f.Panel13->caption(), "3");
    open(*f.ListBox4, "2.5.  Zubár");

    EXPECT_EQ(moduleState.monthViewMode, 0);
    EXPECT_EQ(utf8(f.Edit2->caption()), reminderLine(2, 5, "Zubár"));
    EXPECT_FALSE(f.Panel13->shown());
    appendAndSave(f, "ka");
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Zubár Peter"),
                                      reminderLine(2, 5, "Zubárka"), reminderLine(3, 5, "Kino")}));
    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{dayLine(3, 5, "Kino", "Pondelok")});
    EXPECT_EQ(f.ListBox4->fontColor(), platform::colors::silver);
}

// 24 December is in none of the day lists, so the review list is the way to this reminder. The
// edit has to return to review, not to the normal view with its command buttons.
TEST_F(EditReminder, AnEditFromTheReviewListKeepsTheReviewAndItsBindings) {
    TForm1& f = startWith({reminderLine(1, 5, "Mama"), reminderLine(24, 12, "Vianoce")});
    enterReview();
    markInReview(f, {reminderLine(1, 5, "Mama")});
    // Makes sure the mark has enabled the button; without this the check at the end that it is
    // disabled would prove nothing.
    ASSERT_TRUE(f.B3->isEnabled());
    doubleClick(*f.ListBox5, lineStartingWith(*f.ListBox5, reminderLine(24, 12, "Vianoce")));
    ASSERT_TRUE(editOpen(f));
    EXPECT_EQ(utf8(f.Edit2->caption()), reminderLine(24, 12, "Vianoce"));
    expectVisible({f.BB1, f.BB2, f.BB3, f.BB6, f.BB7, f.BB11, f.Panel1}, false);
    EXPECT_TRUE(f.BB14->isVisible());
    // Copied while the edit is open, to be compared after the save: leaving an edit in review must
    // not put back the normal view's handler.
    const platform::NamedHandler panel16 = f.Panel16->onMouseMove;
    appendAndSave(f, " a Silvester");

    EXPECT_EQ(reminderFile(),
              fileOf({reminderLine(1, 5, "Mama"), reminderLine(24, 12, "Vianoce a Silvester")}));
    EXPECT_TRUE(f.reviewModeActive());
    EXPECT_EQ(f.Panel16->onMouseMove.name, panel16.name);
    // The marks are gone, and the buttons that act on marks say so.
    EXPECT_TRUE(checkedLines(*f.ListBox5).empty());
    EXPECT_EQ(f.Panel10->caption(), "0");
    EXPECT_FALSE(f.B3->isEnabled());
    EXPECT_FALSE(f.B1->isEnabled());
}

// In the normal mode Esc closes the window, so besides dropping the typed text the test checks
// that the window is still there.
TEST_F(EditReminder, EscapeLeavesTheEditWithoutSaving) {
    TForm1& f = startWith({reminderLine(1, 5, "Mama")});
    const std::string before = reminderFile();
    open(*f.ListBox2, "1.5.  Mama");
    f.Edit2->end(false);
    type(f.Edit2, " zmenené");
    QTest::keyClick(f.Edit2, Qt::Key_Escape);

    EXPECT_TRUE(editClosed(f));
    EXPECT_EQ(reminderFile(), before);
    EXPECT_EQ(utf8Lines(*f.ListBox5), Lines{reminderLine(1, 5, "Mama")});
    EXPECT_EQ(utf8Lines(*f.ListBox2), Lines{dayLine(1, 5, "Mama", "Sobota")});
    EXPECT_TRUE(f.isVisible());
}

// The file cannot be written: the edit stays open with its text, and the master list, the lists
// and the file keep the reminder as it was until an OK saves the edit.
TEST_F(EditReminder, ASaveThatFailsSaysWhyKeepsTheEditAndOnlyItsOkWritesIt) {
    // The file cannot be written only while the first OK is pressed. Each follow-up step then runs
    // with a writable file, and its save must not carry along the text of the edit that failed,
    // unless that step is the edit's own OK.
    const Lines before = {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn")};
    const struct {
        const char* next;
        std::function<void(TForm1&)> act;
        Lines file;
    } cases[] = {
        {"OK again",
         [](TForm1& f) {
             QTest::keyClick(f.Edit2, Qt::Key_Return);
             EXPECT_TRUE(editClosed(f));
             EXPECT_EQ(utf8Lines(*f.ListBox2), Lines{dayLine(1, 5, "Mama a otec", "Sobota")});
         },
         {reminderLine(1, 5, "Mama a otec"), reminderLine(2, 5, "Plyn")}},
        {"Späť, then a delete of another reminder",
         [](TForm1& f) {
             // The edit is given up, so the delete writes the master list with "Mama" as it was,
             // without " a otec".
             QTest::keyClick(f.Edit2, Qt::Key_Escape);
             deleteWithKey(*f.ListBox3, "2.5.  Plyn");
         },
         {reminderLine(1, 5, "Mama")}},
        {"a delete of the reminder being edited",
         [](TForm1& f) { deleteWithKey(*f.ListBox2, "1.5.  Mama"); },
         {reminderLine(2, 5, "Plyn")}},
    };
    for (const Unsavable kind : unsavableKinds) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(kind)) + ", then " + c.next);
            TForm1& f = startWith(before);
            open(*f.ListBox2, "1.5.  Mama");
            f.Edit2->end(false);
            type(f.Edit2, " a otec");
            whileUnsavable(kind, [&] { QTest::keyClick(f.Edit2, Qt::Key_Return); });
            expectOneSaveFailure();
            EXPECT_EQ(reminderFile(), fileOf(before));
            EXPECT_EQ(utf8Lines(*f.ListBox5), before);
            EXPECT_TRUE(editOpen(f));
            EXPECT_EQ(utf8(f.Edit2->caption()), reminderLine(1, 5, "Mama a otec"));
            EXPECT_EQ(utf8Lines(*f.ListBox2), Lines{dayLine(1, 5, "Mama", "Sobota")});

            c.act(f);
            // Still only the message of the failed save: the list is not cleared before the
            // follow-up step, so a second message would be counted here.
            EXPECT_EQ(messages_.texts.size(), 1u) << ::testing::PrintToString(messages_.texts);
            EXPECT_EQ(reminderFile(), fileOf(c.file));
            EXPECT_EQ(utf8Lines(*f.ListBox5), c.file);
            messages_.texts.clear();
            form_.reset();
        }
    }
}

// Someone else changed the line while it was open, and the edit, to be saved as a reminder of
// its own, cannot be: it reaches the file with its own OK only.
TEST_F(EditReminder, AnEditOfALineChangedMeanwhileThatCannotBeSavedWaitsForItsOk) {
    const Lines byHand = {reminderLine(1, 5, "Mamka"), reminderLine(2, 5, "Plyn")};
    for (const bool okAgain : {true, false}) {
        SCOPED_TRACE(okAgain ? "OK again" : "Späť, then a delete of another reminder");
        TForm1& f = startWith({reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn")});
        open(*f.ListBox2, "1.5.  Mama");
        // Written after the line was opened, so the edit still refers to "Mama" while the file
        // already says "Mamka".
        writeReminders(byHand);
        f.Edit2->end(false);
        type(f.Edit2, " a otec");
        whileUnsavable(Unsavable::readOnlyFolder,
                       [&] { QTest::keyClick(f.Edit2, Qt::Key_Return); });
        expectOneSaveFailure();
        EXPECT_EQ(reminderFile(), fileOf(byHand));
        // The failed save has still taken the hand-made change into the master list, but not the
        // text of the edit.
        EXPECT_EQ(utf8Lines(*f.ListBox5), byHand);
        EXPECT_TRUE(editOpen(f));

        if (okAgain) {
            QTest::keyClick(f.Edit2, Qt::Key_Return);
            // The edit no longer has a line to replace and is added beside the changed one. "Mama
            // a otec" sorts before "Mamka" because "a" comes before "k". The second message tells
            // the user that it became a new reminder.
            const Lines saved = {reminderLine(1, 5, "Mama a otec"), reminderLine(1, 5, "Mamka"),
                                 reminderLine(2, 5, "Plyn")};
            EXPECT_EQ(reminderFile(), fileOf(saved));
            EXPECT_EQ(utf8Lines(*f.ListBox5), saved);
            ASSERT_EQ(messages_.texts.size(), 2u);
            EXPECT_NE(messages_.texts[1].find("ako nová pripomienka"), std::string::npos)
                << messages_.texts[1];
        } else {
            QTest::keyClick(f.Edit2, Qt::Key_Escape);
            deleteWithKey(*f.ListBox3, "2.5.  Plyn");
            // The delete saves only what the list holds: the hand-changed line stays and the
            // abandoned edit does not appear.
            EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mamka")}));
            EXPECT_EQ(messages_.texts.size(), 1u);
        }
        messages_.texts.clear();
        form_.reset();
    }
}

// A line that stands for no reminder: a line added to the file by hand while the window runs,
// and the line of a search that found nothing.
TEST_F(EditReminder, ALineWithoutAReminderIsNotOpened) {
    // The click on BB6 brings "Ručne" into Tomorrow's list, but the master list has no entry for
    // it yet. Opening it must give a message and no edit, instead of falling back to the other
    // reminder of the same day.
    TForm1& f = startWith({reminderLine(1, 5, "Mama")});
    writeReminders({reminderLine(1, 5, "Mama"), reminderLine(1, 5, "Ručne")});
    f.BB13MouseMove();
    f.BB6->click();
    open(*f.ListBox2, "1.5.  Ručne");
    EXPECT_EQ(messages_.texts, Lines{noReminderMessage});
    EXPECT_TRUE(editClosed(f));

    // The line of the file that the list has still opens its entry.
    open(*f.ListBox2, "1.5.  Mama");
    EXPECT_EQ(utf8(f.Edit2->caption()), reminderLine(1, 5, "Mama"));
    QTest::keyClick(f.Edit2, Qt::Key_Escape);

    // Cleared so that the check below covers the search alone: a double-click on its line without
    // a result is ignored silently, with no message.
    messages_.texts.clear();
    search("nič také");
    ASSERT_EQ(utf8Lines(*f.ListBox4), Lines{"Žiaden nález."});
    open(*f.ListBox4, "Žiaden nález.");
    EXPECT_TRUE(messages_.texts.empty());
    EXPECT_TRUE(moduleState.editMode == 0 && moduleState.searchState == SearchState::shown);
    EXPECT_TRUE(f.Label12->shown());
}

} // namespace

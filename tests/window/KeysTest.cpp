/*
 * Drives the window with sent key events and reads the result from widget visibility, focus, the
 * shared moduleState, the reminder file and the recorded messages. The tests start a window on
 * known reminders around 30 April 2004, send keys to whatever holds the focus, as a real keyboard
 * does, and move the timer on by calling its tick themselves. Because keys follow the focus, the
 * order of presses matters: each one leaves the focus that the next relies on. A loop that needs
 * several windows resets form_ before it starts the next.
 */
#include "tests/window/EditingFixture.h"

#include "platform/system/Timer.h"
#include "tests/support/AnsweredMenus.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>

#include <functional>
#include <string>
#include <vector>

// Every command of the window from the keyboard alone, from the start of the program: the keys
// of the commands, the keys of the lists, and the panels and menus that keys open and close.

namespace {

class Keys : public Editing {
protected:
    // Friday 30 April 2004: a line today, one tomorrow and one among the others; the day after
    // is empty.
    TForm1& startKeyboard() {
        // The three lines land in different lists, which the tests count on: 30.4. in ListBox1,
        // 1.5. in ListBox2 and 4.5. in ListBox4, while ListBox3, the list of 2 May, stays empty.
        return startWith(
            {reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama"), reminderLine(4, 5, "Kino")});
    }

    // The window itself gets the key only when nothing has the focus. Otherwise the focused widget
    // sees it first, so the same key can act differently after an earlier press has moved the
    // focus.
    static void press(TForm1& f, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &f, key, modifiers);
    }

    // The tick is called directly, so whatever hangs on the timer runs a known number of times
    // without waiting on the clock.
    static void tick(TForm1& f, int ticks = 1) {
        for (int i = 0; i < ticks; ++i) {
            f.Timer1->tick();
        }
    }

    // Asks Qt's accessibility for the name, the way a screen reader would. The object must have an
    // accessible interface.
    static QString accessibleName(QObject* object) {
        return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name);
    }
};

TEST_F(Keys, EveryCommandKeyGivesItsCommandAlsoWhileTheBannerCoversTheButtons) {
    // The text in keys is both the trace label and what the button must report as its key, while
    // key and modifiers are what is really sent. The button is looked up by a function because
    // each case runs in a new window.
    struct Case {
        const char* keys;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<platform::Button*(TForm1&)> button;
        std::function<void(TForm1&)> expect;
    };
    const std::vector<Case> cases{
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, [](TForm1& f) { return f.BB7; },
         [](TForm1& f) {
             EXPECT_TRUE(f.Edit1->isVisible());
             EXPECT_EQ(QApplication::focusWidget(), f.ComboBox1);
         }},
        {"Ctrl+F", Qt::Key_F, Qt::ControlModifier, [](TForm1& f) { return f.BB14; },
         [](TForm1& f) {
             EXPECT_EQ(moduleState.searchState, SearchState::shown);
             EXPECT_EQ(QApplication::focusWidget(), f.Edit2->lineEdit());
         }},
        {"Ctrl+G", Qt::Key_G, Qt::ControlModifier, [](TForm1& f) { return f.BB3; },
         [](TForm1& f) {
             EXPECT_EQ(moduleState.dateEntryMode, Flag::on);
             EXPECT_TRUE(f.ComboBox3->isVisible());
         }},
        {"Ctrl+M", Qt::Key_M, Qt::ControlModifier, [](TForm1& f) { return f.M; },
         [](TForm1& f) {
             // From the plain window Ctrl+M opens date entry and the month view in one step, so
             // both variables are on; of the date boxes checked, the month stays and the day goes.
             EXPECT_EQ(moduleState.dateEntryMode, Flag::on);
             EXPECT_EQ(moduleState.monthViewMode, Flag::on);
             EXPECT_TRUE(f.ComboBox2->isVisible());
             EXPECT_FALSE(f.ComboBox1->isVisible());
         }},
        {"Alt+Left", Qt::Key_Left, Qt::AltModifier, [](TForm1& f) { return f.BB1; },
         [this](TForm1&) {
             // One day back from 30 April is the 29th; the step forward in the next case crosses
             // the end of the month to 1 May.
             expectWindowShows({2004, 4, 29});
         }},
        {"Alt+Right", Qt::Key_Right, Qt::AltModifier, [](TForm1& f) { return f.BB2; },
         [this](TForm1&) {
             expectWindowShows({2004, 5, 1});
         }},
        {"Alt+Home", Qt::Key_Home, Qt::AltModifier, [](TForm1& f) { return f.BB6; },
         [this](TForm1& f) {
             // Alt+Home was already pressed once on the start day, where it has nothing to change.
             // The day is moved to 1 May first, so that the second Alt+Home has a visible effect.
             QTest::keyClick(&f, Qt::Key_Right, Qt::AltModifier);
             expectWindowShows({2004, 5, 1});
             QTest::keyClick(&f, Qt::Key_Home, Qt::AltModifier);
             expectWindowShows({2004, 4, 30});
         }},
        {"Ctrl+R", Qt::Key_R, Qt::ControlModifier, [](TForm1& f) { return f.BB11; },
         [](TForm1& f) {
             EXPECT_TRUE(f.reviewModeActive());
             EXPECT_TRUE(f.B0->isVisible());
         }},
        {"F1",
         Qt::Key_F1,
         {},
         [](TForm1& f) { return f.BitBtn1; },
         [](TForm1& f) {
             EXPECT_TRUE(f.Panel12->isVisible());
             EXPECT_EQ(QApplication::focusWidget(), f.Label10);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        TForm1& f = startKeyboard();
        // The banner must be in view before the key is pressed, or the case would not show that
        // the key works with the buttons covered.
        ASSERT_TRUE(f.Panel1->isVisible());
        platform::Button* button = c.button(f);
        EXPECT_EQ(button->keys(), c.keys);
        // Only the closing bracket of the tooltip is compared here; the key text itself is
        // compared through keys() above.
        EXPECT_TRUE(button->toolTip().endsWith(QStringLiteral(")")))
            << button->toolTip().toStdString();
        press(f, c.key, c.modifiers);
        c.expect(f);
        // No command key may close the window or leave a message behind.
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(messages_.texts.empty());
        // f refers to the window that form_ owns, so it must not be used after this line. The next
        // case starts afresh, since the mode left open here would change what its key does.
        form_.reset();
    }
}

TEST_F(Keys, ADayKeyBringsUpTheCommandButtonsAsTheMouseOverTheBannerWould) {
    TForm1& f = startKeyboard();
    press(f, Qt::Key_Right, Qt::AltModifier);
    EXPECT_FALSE(f.Panel1->isVisible());
    // The list comes from the window, so a button added there is checked here without a change to
    // the test.
    for (platform::Control* button : f.commandButtons()) {
        EXPECT_TRUE(button->widget().isVisible()) << button->widget().objectName().toStdString();
    }
}

TEST_F(Keys, AKeyDoesNothingWhereTheMouseCouldNotReachItsButton) {
    {
        SCOPED_TRACE("review hides the commands but Nájdi");
        TForm1& f = startKeyboard();
        press(f, Qt::Key_R, Qt::ControlModifier);
        ASSERT_TRUE(f.reviewModeActive());
        // The four keys go into the same window one after the other and are checked together.
        // Ctrl+F comes after those checks because it does work in review and would change the
        // state.
        for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
                 {Qt::Key_N, Qt::ControlModifier},
                 {Qt::Key_G, Qt::ControlModifier},
                 {Qt::Key_M, Qt::ControlModifier},
                 {Qt::Key_Right, Qt::AltModifier}}) {
            press(f, key, modifiers);
        }
        EXPECT_FALSE(f.Edit1->isVisible());
        EXPECT_EQ(moduleState.dateEntryMode, Flag::off);
        EXPECT_EQ(moduleState.monthViewMode, Flag::off);
        // Had Alt+Right got through, the window would show 1 May.
        expectWindowShows({2004, 4, 30});
        press(f, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(moduleState.searchState, SearchState::shown);
        form_.reset();
    }
    {
        SCOPED_TRACE("the exit panel keeps the banner from bringing up the buttons");
        // 24 December is far from 30 April, so no near list has a line and the first tick opens
        // the exit panel.
        TForm1& f = startWith({reminderLine(24, 12, "Vianoce")});
        tick(f);
        ASSERT_TRUE(f.P10->isVisible());
        press(f, Qt::Key_N, Qt::ControlModifier);
        press(f, Qt::Key_Right, Qt::AltModifier);
        EXPECT_FALSE(f.Edit1->isVisible());
        EXPECT_TRUE(f.Panel1->isVisible());
        expectWindowShows({2004, 4, 30});
    }
}

TEST_F(Keys, F6TakesTheFocusThroughTheListsInViewAndBackWhereItCameFrom) {
    TForm1& f = startKeyboard();
    ASSERT_EQ(QApplication::focusWidget(), f.BB);
    // The ring is the four lists and then BB, where it began. The empty ListBox3 is a stop like
    // the others.
    const std::vector<QWidget*> forward{f.ListBox1, f.ListBox2, f.ListBox3, f.ListBox4, f.BB};
    for (QWidget* expected : forward) {
        press(f, Qt::Key_F6);
        EXPECT_EQ(QApplication::focusWidget(), expected) << expected->objectName().toStdString();
    }
    // The line in focus is the selected one; an empty list has none.
    EXPECT_EQ(f.ListBox1->selectedIndex(), 0);
    EXPECT_EQ(f.ListBox3->selectedIndex(), -1);
    // The loop ended on BB, so Shift+F6 walks the same ring backwards from there: ListBox4, then
    // ListBox3.
    press(f, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.ListBox4);
    press(f, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.ListBox3);

    // In review the master list is the one list in view.
    press(f, Qt::Key_R, Qt::ControlModifier);
    // The timer slides the master list in; the ticks let the slide run before F6 is tried.
    tick(f, 100);
    // The focus is set by hand to a known control, the one to which the second F6 must return.
    f.BB12->setFocus(Qt::TabFocusReason);
    press(f, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), f.ListBox5);
    EXPECT_EQ(f.ListBox5->selectedIndex(), 0);
    press(f, Qt::Key_F6);
    EXPECT_EQ(QApplication::focusWidget(), f.BB12);
}

TEST_F(Keys, EnterOrF2OpensTheSelectedLineAndEnterInAnEmptyListEndsTheProgram) {
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_F2}) {
        SCOPED_TRACE(key == Qt::Key_F2 ? "F2" : "Enter");
        TForm1& f = startKeyboard();
        // Two presses lead from BB over ListBox1 to ListBox2, and entering that list selects its
        // one line, Mama.
        press(f, Qt::Key_F6);
        press(f, Qt::Key_F6);
        press(f, key);
        EXPECT_EQ(moduleState.editMode, Flag::on);
        // The box holds the line in the form of the reminder file, not in the form the day list
        // shows.
        EXPECT_EQ(utf8(f.Edit2->caption()), reminderLine(1, 5, "Mama"));
        EXPECT_EQ(QApplication::focusWidget(), f.Edit2->lineEdit());
        // Esc has to end the edit and leave the window open; the next two checks tell these apart.
        press(f, Qt::Key_Escape);
        EXPECT_EQ(moduleState.editMode, Flag::off);
        EXPECT_TRUE(f.isVisible());
        form_.reset();
    }
    // The day after has no line: Enter is Koniec's, as it is wherever no mode is open.
    TForm1& f = startKeyboard();
    for (int i = 0; i < 3; ++i) {
        press(f, Qt::Key_F6);
    }
    ASSERT_EQ(QApplication::focusWidget(), f.ListBox3);
    // F2 has no line to open and must do nothing. It is tried before Enter, because Enter closes
    // the window.
    press(f, Qt::Key_F2);
    EXPECT_TRUE(f.isVisible());
    press(f, Qt::Key_Return);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(Keys, PageUpAndPageDownInADayListStepTheDay) {
    TForm1& f = startKeyboard();
    press(f, Qt::Key_F6);
    press(f, Qt::Key_PageDown);
    expectWindowShows({2004, 5, 1});
    // The focus stays, on the first line of the refilled list.
    EXPECT_EQ(QApplication::focusWidget(), f.ListBox1);
    EXPECT_EQ(utf8Lines(*f.ListBox1), (Lines{dayLine(1, 5, "Mama", "Sobota")}));
    EXPECT_EQ(f.ListBox1->selectedIndex(), 0);
    // Two steps back from 1 May pass the 30th and end on the 29th, a day without a line, so Delete
    // below meets an empty list.
    press(f, Qt::Key_PageUp);
    press(f, Qt::Key_PageUp);
    expectWindowShows({2004, 4, 29});
    press(f, Qt::Key_Delete); // nothing today: nothing is selected, nothing goes
    EXPECT_EQ(reminderFile(), fileOf({reminderLine(1, 5, "Mama"), reminderLine(4, 5, "Kino"),
                                      reminderLine(30, 4, "Zubár")}));

    // Where the day steps are out of reach the list pages as any list does.
    press(f, Qt::Key_Insert);
    ASSERT_TRUE(f.Edit1->isVisible());
    // Opening the new reminder takes the focus to its own boxes. PageDown has to reach a list, or
    // the unchanged date below would prove nothing about the lists.
    f.ListBox2->setFocus();
    press(f, Qt::Key_PageDown);
    expectWindowShows({2004, 4, 29});
}

TEST_F(Keys, TheAboutPanelClosesWithEscEnterOrSpaceAndTheFocusGoesBack) {
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Space}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        TForm1& f = startKeyboard();
        // The focus is moved off BB first, so that going back to ListBox1 can be told from falling
        // back to where the window starts.
        press(f, Qt::Key_F6);
        press(f, Qt::Key_F1);
        ASSERT_TRUE(f.Panel12->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.Label10);
        press(f, key);
        EXPECT_FALSE(f.Panel12->isVisible());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), f.ListBox1);
        // BB gives up its roles while the panel is open, so closing the panel has to return them.
        EXPECT_TRUE(f.BB->defaultRole());
        form_.reset();
    }
}

TEST_F(Keys, TheExitPanelTakesTheFocusOnceAndNieGivesItBack) {
    // The first tick, which opens the panel, comes as the window starts; the focus was on
    // Koniec then.
    TForm1& f = startWith({reminderLine(24, 12, "Vianoce")});
    tick(f);
    ASSERT_TRUE(f.P10->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.BBB1);
    // The countdown goes on without pulling the focus back.
    press(f, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.BBB2);
    tick(f);
    EXPECT_EQ(QApplication::focusWidget(), f.BBB2);
    // Esc takes the panel away without ending the program, and the focus returns to the control
    // that had it when the panel opened.
    press(f, Qt::Key_Escape);
    EXPECT_FALSE(f.P10->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.BB);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(Keys, MenusOpenedFromTheKeyboardOpenNextToTheirControl) {
    TForm1& f = startKeyboard();
    // Counts how often each menu opens and keeps the last position, so it has to exist before the
    // first key that opens one.
    AnsweredMenus menus;
    // Menu positions are global, so a point inside a widget is turned into global coordinates
    // before the two are compared.
    const auto under = [](QWidget& widget, QPoint at) {
        const QPoint global = widget.mapToGlobal(at);
        return std::pair{global.x(), global.y()};
    };
    press(f, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(menus.timesOpened(*f.PopupMenu1), 1);
    EXPECT_EQ(menus.lastPosition, under(*f.BitBtn2, QPoint(0, f.BitBtn2->height())));
    f.BitBtn2->setFocus(Qt::TabFocusReason);
    press(f, Qt::Key_Space);
    press(f, Qt::Key_Return);
    // Ctrl+P opened the menu once; Space and Enter on the focused button add one each, which makes
    // three.
    EXPECT_EQ(menus.timesOpened(*f.PopupMenu1), 3);
    EXPECT_EQ(menus.lastPosition, under(*f.BitBtn2, QPoint(0, f.BitBtn2->height())));

    // A list's menu opens under its selected line, and its insert item works as Insert does.
    menus.answer = "Vlo2";
    press(f, Qt::Key_F6);
    press(f, Qt::Key_F6);
    // The event is marked as coming from the keyboard but carries the mouse's position, which the
    // menu must not use: it has to open at the line.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
    QApplication::sendEvent(f.ListBox2, &menuKey);
    EXPECT_EQ(menus.timesOpened(*f.PopupMenu4), 1);
    EXPECT_EQ(menus.lastPosition,
              under(*f.ListBox2->viewport(), f.ListBox2->lineRect(0).bottomLeft()));
    EXPECT_TRUE(f.Edit1->isVisible());
    // The boxes take the day of the list the menu was opened on. ListBox2 is tomorrow, so they
    // hold 1 and 5, not 30 and 4.
    EXPECT_EQ(f.ComboBox1->caption(), "1");
    EXPECT_EQ(f.ComboBox2->caption(), "5");
}

TEST_F(Keys, TheWindowsControlsAreNamedAsTheirCaptionsAndCountersReadTheirCount) {
    TForm1& f = startKeyboard();
    struct Case {
        QObject* control;
        const char* name;
    };
    // The names are read in the plain window, where the date boxes, the counters and the exit
    // panel are still hidden: a name must not wait for its mode.
    for (const Case& c : std::vector<Case>{{f.CheckBox1, "Vždy navrchu"},
                                           {f.CheckBox2, "Min. do tray"},
                                           {f.ComboBox1, "Deň"},
                                           {f.ComboBox2, "Mesiac"},
                                           {f.ComboBox3, "Rok"},
                                           {f.Edit1->lineEdit(), "Správa"},
                                           {f.Edit2->lineEdit(), "Hľadaný text"},
                                           {f.ListBox5, "Všetky pripomienky"},
                                           {f.P10, "Ukončenie Kvetolíka"},
                                           {f.Label10, "OK"},
                                           {f.Panel10, "Počet označených"},
                                           {f.Panel9, "Počet všetkých"}}) {
        EXPECT_EQ(accessibleName(c.control).toStdString(), c.name)
            << c.control->objectName().toStdString();
    }
    // Without these roles a screen reader would not present the panel as a dialog, nor its OK as
    // something to press.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.P10)->role(), QAccessible::Dialog);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.Label10)->role(), QAccessible::Button);
    // The two Späť buttons are told apart.
    EXPECT_NE(QAccessible::queryAccessibleInterface(f.BB4)->text(QAccessible::Description),
              QAccessible::queryAccessibleInterface(f.BB12)->text(QAccessible::Description));

    // In review the counters read their counts; the edit box is named by its caption in
    // each mode.
    press(f, Qt::Key_R, Qt::ControlModifier);
    const auto text = [](QObject* panel) {
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(panel)->textInterface();
        // A panel without a text interface yields a marker text, so the comparison fails with a
        // readable message.
        return text == nullptr ? std::string("<none>")
                               : text->text(0, text->characterCount()).toStdString();
    };
    EXPECT_EQ(text(f.Panel9), "3");
    EXPECT_EQ(text(f.Panel10), "0");
    // The click takes the count of marked lines from 0 to 3, which is all the lines there are.
    f.B0->click();
    EXPECT_EQ(text(f.Panel10), "3");
    f.ListBox5->setSelectedIndex(0);
    f.ListBox5DblClick();
    // One edit box serves both editing and searching, so its name has to follow the mode and
    // change back when the search opens.
    EXPECT_EQ(accessibleName(f.Edit2->lineEdit()).toStdString(), "Edit");
    press(f, Qt::Key_Escape);
    press(f, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(accessibleName(f.Edit2->lineEdit()).toStdString(), "Hľadaný text");
}

TEST_F(Keys, TheDayListsSlidOutInReviewAreHiddenUntilItEnds) {
    TForm1& f = startKeyboard();
    press(f, Qt::Key_R, Qt::ControlModifier);
    tick(f, 100);
    // A list merely moved out of sight would still take the focus, so it must be hidden as well.
    for (platform::ListBox* list : f.dayLists()) {
        EXPECT_FALSE(list->isVisible()) << list->objectName().toStdString();
    }
    EXPECT_TRUE(f.ListBox5->isVisible());
    press(f, Qt::Key_Escape);
    for (platform::ListBox* list : f.dayLists()) {
        EXPECT_TRUE(list->isVisible()) << list->objectName().toStdString();
        // The slide moved the lists sideways; leaving review has to bring them back to the left
        // edge as well as show them.
        EXPECT_EQ(list->left(), 0);
    }
}

} // namespace

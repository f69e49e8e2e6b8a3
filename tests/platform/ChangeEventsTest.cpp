/*
 * Checks when the controls report a change through their handlers, and that what they hold stays
 * right on the way. Each fixture puts one control on the form, attaches a handler that records the
 * text at every event, shows the form and gives the control the focus, so that keys sent by a test
 * reach it. The tests then change the control as code would and as a user would, and compare the
 * record. The controls differ: a combo box stays silent when code sets its text, while an edit and
 * a check box report changes made by code as well. Other tests cover the late line edit of a
 * hidden combo box, characters outside Windows-1250 and the maximum length.
 */
#include "tests/platform/PlatformFixture.h"

#include "platform/base/QtText.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <utility>
#include <vector>

namespace {

class ComboBoxTest : public PlatformFixture {
protected:
    // The lines are the texts "1" to "12", so the line at index i reads i + 1. The tests count on
    // that: index 2 is "3" and index 7 is "8".
    ComboBoxTest() {
        combo_->setGeometry(10, 10, 80, 22);
        for (int day = 1; day <= 12; ++day) {
            combo_->addLine(std::to_string(day));
        }
        combo_->onChange = [this] { seen_.push_back(combo_->caption()); };
        showForm();
        combo_->setFocus();
    }

    // The initializer runs after the base fixture is built and before the constructor's body, so
    // form_ exists here and combo_ is ready there. The form is the parent and owns the box.
    platform::ComboBox* combo_ = new platform::ComboBox(form_.get());
    std::vector<std::string> seen_; // the text at each change event
};

} // namespace

TEST_F(ComboBoxTest, TextSetByCodeIsSilent) {
    // "5" is the text of a line and "77" of none. Both must pass without an event, and a line
    // added afterwards must leave the "77" alone.
    combo_->setCaption("5");
    combo_->setCaption("77");
    combo_->addLine("13");
    EXPECT_EQ(combo_->caption(), "77");
    EXPECT_TRUE(seen_.empty());
}

TEST_F(ComboBoxTest, TheListNeverSetsTheTextBehindTheUsersBack) {
    // Qt's combo box by itself selects the first line added to an empty list and gives an editable
    // box a completer. Either would put in text that nobody entered, so both must be absent here.
    platform::ComboBox fresh;
    fresh.addLine("1");
    fresh.addLine("2");
    EXPECT_EQ(fresh.caption(), "");
    EXPECT_EQ(fresh.completer(), nullptr);
    fresh.setCaption("2");
    // Clearing takes the text away with the lines, even a text that was set by code.
    fresh.clearLines();
    EXPECT_EQ(fresh.lineCount(), 0);
    EXPECT_EQ(fresh.caption(), "");
}

// A box that starts hidden gets its line edit only as it comes into view; what code sets and
// reads, before and after, is the same as on a box that was on the screen all along.
TEST_F(ComboBoxTest, AHiddenBoxKeepsItsTextAndLinesUntilItIsShown) {
    using Step = std::function<void(platform::ComboBox&)>;
    // The order matters, as each step works on what the one before it left. The last steps leave
    // the lines "7", "8", "9" and the text "9", which the checks after the loop rely on.
    const std::vector<std::pair<const char*, Step>> steps = {
        {"first line", [](auto& box) { box.addLine("1"); }},
        {"second line", [](auto& box) { box.addLine("2"); }},
        {"text of a line", [](auto& box) { box.setCaption("2"); }},
        {"text of no line", [](auto& box) { box.setCaption("77"); }},
        {"line after the text", [](auto& box) { box.addLine("3"); }},
        {"lines cleared", [](auto& box) { box.clearLines(); }},
        {"line after the clearing", [](auto& box) { box.addLine("4"); }},
        {"lines at once after a line",
         [](auto& box) {
             // The list holds "4" at this point, so this adds to a list in use and gives "4", "5",
             // "6". The later call with three lines fills an empty one.
             box.addLines({"5", "6"});
         }},
        {"lines cleared again", [](auto& box) { box.clearLines(); }},
        {"lines at once",
         [](auto& box) {
             box.addLines({"7", "8", "9"});
         }},
        {"text after the clearing", [](auto& box) { box.setCaption("9"); }},
    };
    auto* hidden = new platform::ComboBox(form_.get());
    hidden->setGeometry(10, 40, 80, 22);
    hidden->hide();
    auto* shown = new platform::ComboBox(form_.get());
    shown->setGeometry(100, 40, 80, 22);
    // The form is already on the screen, and Qt keeps a child made after that hidden until it is
    // shown itself.
    shown->show();
    int changes = 0;
    hidden->onChange = [&] { ++changes; };
    const auto expectSame = [&](const char* step) {
        SCOPED_TRACE(step);
        EXPECT_EQ(hidden->caption(), shown->caption());
        // An ASSERT leaves only this lambda, not the test. It stops the loop below from asking the
        // hidden box for lines that it does not have.
        ASSERT_EQ(hidden->lineCount(), shown->lineCount());
        for (int i = 0; i < shown->lineCount(); ++i) {
            EXPECT_EQ(hidden->line(i), shown->line(i));
        }
        // The index tells whether the text was matched to a line, which the text alone does not
        // show.
        EXPECT_EQ(hidden->currentIndex(), shown->currentIndex());
    };
    for (const auto& [name, step] : steps) {
        step(*hidden);
        step(*shown);
        expectSame(name);
    }
    // Neither the steps nor the reading of text, lines and index may have made the line edit, or
    // the case under test would not have been reached.
    EXPECT_EQ(hidden->findChild<QLineEdit*>(), nullptr);

    hidden->show();
    expectSame("shown");
    ASSERT_NE(hidden->findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(hidden->lineEdit()->text(), "9");
    EXPECT_EQ(hidden->completer(), nullptr);
    // This covers the thirteen steps and the showing itself, where the text moves into the new
    // line edit: none of it is a change by the user.
    EXPECT_EQ(changes, 0);
    hidden->setFocus();
    QTest::keyClick(hidden, Qt::Key_1);
    // The text was "9" and the key was added behind it, so the cursor stood at the end of the text
    // that was carried over.
    EXPECT_EQ(hidden->caption(), "91");
    EXPECT_EQ(changes, 1);
    shown->setFocus();
    QTest::keyClick(shown, Qt::Key_1);
    expectSame("typed");
    // The same steps once more, now with a line edit in both boxes. They start from the lines "7",
    // "8", "9" and the typed "91" instead of from an empty box.
    for (const auto& [name, step] : steps) {
        step(*hidden);
        step(*shown);
        expectSame(name);
    }
}

TEST_F(ComboBoxTest, TypingFiresForEveryChangeAndAddsNothingToTheList) {
    // The keys give "2" and "29", and Backspace gives "2" again: three events. Setting the empty
    // text first adds none, as code does it.
    combo_->setCaption("");
    QTest::keyClicks(combo_, "29");
    QTest::keyClick(combo_, Qt::Key_Backspace);
    EXPECT_EQ(seen_, (std::vector<std::string>{"2", "29", "2"}));
    // Ending the edit on a text that a line holds is no new change.
    QTest::keyClick(combo_, Qt::Key_Return);
    // The cursor still stands behind the "2", so this makes "25", which no line holds. By default
    // Qt would add such a text to the list on Return; the count of 12 at the end shows that this
    // box does not.
    QTest::keyClick(combo_, Qt::Key_5);
    QTest::keyClick(combo_, Qt::Key_Return);
    EXPECT_EQ(seen_, (std::vector<std::string>{"2", "29", "2", "25"}));
    EXPECT_EQ(combo_->lineCount(), 12);
}

TEST_F(ComboBoxTest, ChoosingALineFires) {
    combo_->setCaption("3");
    // Index 2 is the line "3", so index and text agree before the key. Down goes to index 3, the
    // line "4", and that is the one event recorded: choosing by code was silent.
    combo_->setCurrentIndex(2);
    QTest::keyClick(combo_, Qt::Key_Down); // the next line, with the list closed
    EXPECT_EQ(seen_, std::vector<std::string>{"4"});

    combo_->showPopup();
    QAbstractItemView* view = combo_->view();
    // The popup is a window of its own, and its rows can be clicked by position only once it is on
    // the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view->window()));
    const QModelIndex eighth = view->model()->index(7, 0);
    // The eighth row may lie outside the visible part of the list. visualRect() gives its place in
    // the viewport, so the click goes to the viewport too.
    view->scrollTo(eighth);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(eighth).center());
    EXPECT_EQ(seen_, (std::vector<std::string>{"4", "8"}));
    EXPECT_EQ(combo_->caption(), "8");
}

class CheckBoxTest : public PlatformFixture {};

TEST_F(CheckBoxTest, EveryChangeOfStateIsAClickAlsoByCode) {
    auto* box = new platform::CheckBox(form_.get());
    box->setGeometry(10, 10, 20, 20);
    std::vector<bool> clicks;
    // Attached before the first change, so the record starts with the change by code: true from
    // setChecked, false from the user's click, true from the last setChecked.
    box->onClick = [&] { clicks.push_back(box->isChecked()); };
    box->setChecked(true);
    box->setChecked(true); // no change, no click
    showForm();
    click(*box);
    box->setChecked(true);
    EXPECT_EQ(clicks, (std::vector<bool>{true, false, true}));
}

namespace {

class EditTest : public PlatformFixture {
protected:
    EditTest() {
        edit_->setGeometry(10, 10, 200, 22);
        // The caption is turned into UTF-8 so that the record can be compared with the literals in
        // the tests.
        edit_->onChange = [this] { seen_.push_back(utf8(edit_->caption())); };
        showForm();
        edit_->setFocus();
    }

    platform::Edit* edit_ = new platform::Edit(form_.get());
    std::vector<std::string> seen_; // UTF-8
};

} // namespace

TEST_F(EditTest, EveryChangeFiresByUserOrCode) {
    edit_->setCaption(w("Ján"));
    QTest::keyClicks(edit_, "ko");
    edit_->setCaption("");
    // One event for the text set by code, one for each key and one for the clearing by code.
    EXPECT_EQ(seen_, (std::vector<std::string>{"Ján", "Jánk", "Jánko", ""}));
}

TEST_F(EditTest, CharactersWindows1250CannotHoldAreDroppedAndTheRestKept) {
    struct Case {
        const char* how;
        std::function<void(const QString&)> enter;
    };
    const std::vector<Case> cases = {
        {"typed",
         [&](const QString& text) {
             // Split by code points, not by QChar, so that a character outside the basic plane
             // such as the emoji comes as one key event and not as two halves.
             for (const char32_t character : text.toUcs4()) {
                 QTest::sendKeyEvent(QTest::Click, edit_, Qt::Key_unknown,
                                     QString::fromUcs4(&character, 1), Qt::NoModifier);
             }
         }},
        {"composed by an input method",
         [&](const QString& text) {
             QInputMethodEvent event;
             // An input method hands over the whole text at once and without key events, so a
             // filter on keys alone would not see it.
             event.setCommitString(text);
             QApplication::sendEvent(edit_, &event);
         }},
        {"pasted",
         [&](const QString& text) {
             QApplication::clipboard()->setText(text);
             edit_->paste();
         }},
    };
    for (const Case& c : cases) {
        edit_->setCaption(w("ab"));
        // The cursor stands between "a" and "b". Of the five characters only "ž" and "ť" exist in
        // Windows-1250, so the text becomes "ažťb" and the cursor moves from 1 to 3, by the two
        // that were kept.
        edit_->setCursorPosition(1);
        c.enter(QString::fromUtf8("ž中ø😀ť"));
        EXPECT_EQ(utf8(edit_->caption()), "ažťb") << c.how;
        EXPECT_EQ(edit_->cursorPosition(), 3) << c.how;
        EXPECT_TRUE(platform::fitsWindows1250(edit_->text())) << c.how;
        // The entry above was recorded. From here on nothing may be: when every character entered
        // is dropped, the text is unchanged and no event is due.
        seen_.clear();
        c.enter(QString::fromUtf8("中"));
        EXPECT_EQ(utf8(edit_->caption()), "ažťb") << c.how;
        EXPECT_EQ(seen_, std::vector<std::string>{}) << c.how;
    }
}

// The maximum length limits what the user types; a longer text that code sets (a stored line
// opened for editing) stays whole, may be changed, but typing cannot make it longer.
TEST_F(EditTest, TheMaximumLengthLimitsTypingButNeverCutsATextSetByCode) {
    edit_->setMaxLength(10);
    // 21 characters against a limit of 10. QLineEdit by itself would cut a text set by code to its
    // maximum length.
    const std::string longText = w("Dvanásť znakov a viac");
    edit_->setCaption(longText);
    EXPECT_EQ(edit_->caption(), longText);
    EXPECT_EQ(seen_, std::vector<std::string>{utf8(longText)}) << "one change, the whole text";

    edit_->end(false);
    QTest::keyClicks(edit_, "x");
    EXPECT_EQ(edit_->caption(), longText) << "typing lengthened the text";
    // A letter replaced, a letter taken away and typed again: the length it came with.
    edit_->setSelection(0, 1);
    // Replacing the "D" keeps the length at 21 and Backspace makes it 20. Then "y" fills the one
    // free place and "z" is refused, so the text ends with the length it came with.
    QTest::keyClicks(edit_, "T");
    QTest::keyClick(edit_, Qt::Key_Backspace);
    QTest::keyClicks(edit_, "yz");
    EXPECT_EQ(utf8(edit_->caption()), "yvanásť znakov a viac");
    // The limit that was asked for is still reported as 10 while the text is 21 long.
    EXPECT_EQ(edit_->typingLimit(), 10);

    // A text within the limit puts it back.
    edit_->setCaption(w("krátky"));
    EXPECT_EQ(edit_->maxLength(), 10);
    // Six letters are there already, so four of the six typed fit.
    QTest::keyClicks(edit_, "abcdef");
    EXPECT_EQ(utf8(edit_->caption()), "krátkyabcd");
    // From one long text to another longer one, and back to a long one that is shorter.
    for (const std::size_t length : {30u, 40u, 12u}) {
        const std::string text(length, 'q');
        edit_->setCaption(text);
        EXPECT_EQ(edit_->caption(), text);
    }
}

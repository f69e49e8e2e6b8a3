/*
 * Drives a form with an edit box, a list, a default button and a popup menu by simulated keys,
 * clicks and context menu events. The controls' handlers record what reached them in counters and
 * vectors, which the tests compare with the expected sequence. Where a menu opens is read from
 * AnsweredMenus, while the test of the chosen item opens the real menu and closes it from a timer.
 */
#include "tests/platform/PlatformFixture.h"

#include "platform/controls/Button.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/PopupMenu.h"
#include "tests/support/AnsweredMenus.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <vector>

// The keys that the platform's controls and window take beyond Enter and Esc: the window's own
// command keys, the keys of a list's lines, and menus opened from the keyboard.

namespace {

// The base class is built first and the member initializers run before the constructor's body, so
// form_ exists when the controls are made and the controls exist when the body sets them up.
class Keys : public PlatformFixture {
protected:
    Keys() {
        edit_->setGeometry(0, 0, 100, 20);
        list_->setGeometry(0, 40, 200, 100);
        list_->setLines({"a", "b", "c"});
        list_->setItemHeight(15);
        ok_->setGeometry(0, 200, 60, 30);
        ok_->setDefaultRole(true);
        ok_->onClick = [this] { ++defaultPresses_; };
        // Enter and F2 are expected to run this same double-click handler, so opened_ holds the
        // index of each line opened by a key.
        list_->onDblClick = [this] { opened_.push_back(list_->selectedIndex()); };
        list_->setPopupMenu(menu_);
        menu_->addItem("Vlo1", w("Vlož (D)"), "", [] {});
        menu_->addItem("Vyma1", w("Vymaž označené (D)"), "", [] {});
        showForm();
    }

    platform::Edit* edit_ = new platform::Edit(form_.get());
    platform::ListBox* list_ = new platform::ListBox(form_.get());
    platform::Button* ok_ = new platform::Button(form_.get());
    platform::PopupMenu* menu_ = new platform::PopupMenu(form_.get());
    int defaultPresses_ = 0;
    std::vector<int> opened_;
};

TEST_F(Keys, TheWindowsKeysRunWhereverTheFocusIsAndABoxKeepsItsOwn) {
    int news = 0;
    form_->addKeys("Ctrl+N", [&] { ++news; });
    // The edit box takes part through its inner QLineEdit, the widget that has the focus while the
    // user types.
    for (QWidget* focus : std::initializer_list<QWidget*>{edit_->lineEdit(), list_, ok_}) {
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_N, Qt::ControlModifier);
    }
    EXPECT_EQ(news, 3);

    // Select all is still the box's.
    int selects = 0;
    // QLineEdit handles Ctrl+A itself, so the window's command of the same key must stay at 0
    // while the box has the focus.
    form_->addKeys("Ctrl+A", [&] { ++selects; });
    edit_->setCaption("Mama");
    edit_->setFocus();
    QTest::keyClick(edit_->lineEdit(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(edit_->lineEdit()->selectedText(), QStringLiteral("Mama"));
    EXPECT_EQ(selects, 0);
}

TEST_F(Keys, EnterAndF2OpenTheSelectedLineAndEnterWithoutOneGoesToTheWindow) {
    list_->setFocus();
    list_->setSelectedIndex(1);
    QTest::keyClick(list_, Qt::Key_Return);
    QTest::keyClick(list_, Qt::Key_Down);
    QTest::keyClick(list_, Qt::Key_F2);
    QTest::keyClick(list_, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(opened_, (std::vector<int>{1, 2, 2}));
    EXPECT_EQ(defaultPresses_, 0);

    // With no line selected, Return falls through to the default button and counts one press,
    // while F2 does nothing, so opened_ stays at three.
    list_->setSelectedIndex(-1);
    QTest::keyClick(list_, Qt::Key_Return);
    QTest::keyClick(list_, Qt::Key_F2);
    EXPECT_EQ(opened_.size(), 3u);
    EXPECT_EQ(defaultPresses_, 1);

    // A key handler that takes the key first keeps it.
    list_->onKeyDown = [](int& key) { key = 0; };
    // A line is selected again, so Return would open it as a fourth entry if the handler had not
    // set the key to 0.
    list_->setSelectedIndex(0);
    QTest::keyClick(list_, Qt::Key_Return);
    EXPECT_EQ(opened_.size(), 3u);
}

TEST_F(Keys, AMenuOpenedByAKeyOpensUnderTheSelectedLineAndByTheMouseAtThePointer) {
    AnsweredMenus menus;
    list_->setFocus();
    // The bottom left corner of a line in screen coordinates, as a pair to compare with
    // lastPosition.
    const auto under = [&](int line) {
        const QPoint at = list_->viewport()->mapToGlobal(list_->lineRect(line).bottomLeft());
        return std::pair{at.x(), at.y()};
    };
    const QPoint top = list_->viewport()->mapToGlobal(QPoint(0, 0));

    // The event's own points, (150, 90) and (900, 900), differ from the expected places, which
    // shows that a menu asked for by key ignores them.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(150, 90), QPoint(900, 900));
    QApplication::sendEvent(list_, &menuKey);
    EXPECT_EQ(menus.lastPosition, (std::pair{top.x(), top.y()})); // no line selected
    list_->setSelectedIndex(2);
    QApplication::sendEvent(list_, &menuKey);
    EXPECT_EQ(menus.lastPosition, under(2));
    list_->setSelectedIndex(1);
    QTest::keyClick(list_, Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(menus.lastPosition, under(1));
    // Two sent events and one Shift+F10 make three.
    EXPECT_EQ(menus.timesOpened(*menu_), 3);

    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(321, 123));
    QApplication::sendEvent(list_->viewport(), &rightClick);
    EXPECT_EQ(menus.lastPosition, (std::pair{321, 123}));
    EXPECT_EQ(menus.timesOpened(*menu_), 4);
}

TEST_F(Keys, AMenuOpenedBesideAControlComesWithItsFirstItemChosen) {
    QAction* active = nullptr;
    // The timer must be set before popupBeside, which returns only once the menu has closed; the
    // callback runs while the menu is open, notes the active item and closes it.
    QTimer::singleShot(0, menu_, [&] {
        active = menu_->activeAction();
        menu_->close();
    });
    menu_->popupBeside(*ok_);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->objectName(), QStringLiteral("Vlo1"));

    // Opened at the pointer, nothing is chosen until the user moves.
    active = menu_->actions().front();
    // Because active holds a real item beforehand, the null found afterwards proves that the
    // callback ran and saw nothing chosen.
    QTimer::singleShot(0, menu_, [&] {
        active = menu_->activeAction();
        menu_->close();
    });
    menu_->popupAt(500, 500);
    EXPECT_EQ(active, nullptr);
}

TEST_F(Keys, AButtonTellsAClickOfTheMouseFromOneOfAKey) {
    std::vector<bool> withMouse;
    // Replaces the fixture's counting handler and asks during the click itself, when the answer
    // belongs to that click.
    ok_->onClick = [&] { withMouse.push_back(ok_->clickedWithMouse()); };
    click(*ok_);
    ok_->setFocus();
    QTest::keyClick(ok_, Qt::Key_Space);
    QTest::keyClick(ok_, Qt::Key_Return); // the window presses the focused button
    // A click made by code counts as not from the mouse, like Space and Return before it, so only
    // the first entry is true.
    ok_->click();
    EXPECT_EQ(withMouse, (std::vector<bool>{true, false, false, false}));
    EXPECT_FALSE(ok_->clickedWithMouse());
}

} // namespace

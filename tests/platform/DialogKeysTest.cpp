/*
 * Checks which button Enter or Esc ends up pressing, and when gaining the focus runs a button's
 * entry handler. The fixture shows one form whose buttons append their object names to pressed_,
 * and the tests compare that list with the names they expect. Keys go in by two paths: type()
 * focuses a widget and sends it a key event, while pressDialogKey() is called on the form where
 * the returned bool matters.
 */
#include "tests/platform/PlatformFixture.h"

#include "platform/base/KeyCodes.h"
#include "platform/controls/Button.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/ListBox.h"

#include <QApplication>
#include <QTest>

namespace {

// A window with an edit, a drop-down box, a list and four buttons in this order of creation:
// plain, ok (default), save (default), back (cancel).
class DialogKeysTest : public PlatformFixture {
protected:
    DialogKeysTest() {
        int left = 0;
        for (platform::Button* button : {plain_, ok_, save_, back_}) {
            button->setGeometry(left, 200, 60, 30);
            left += 70;
            // The name is read when the button is pressed, not here, so the names set below still
            // reach pressed_.
            button->onClick = [this, button] { pressed_.push_back(button->objectName()); };
        }
        plain_->setObjectName("plain");
        ok_->setObjectName("ok");
        save_->setObjectName("save");
        back_->setObjectName("back");
        ok_->setDefaultRole(true);
        save_->setDefaultRole(true);
        back_->setCancelRole(true);
        edit_->setGeometry(0, 0, 100, 20);
        combo_->setGeometry(0, 30, 100, 20);
        list_->setGeometry(0, 60, 100, 60);
        list_->setLines({"a", "b"});
        showForm();
    }

    void type(QWidget& widget, Qt::Key key) {
        widget.setFocus();
        QTest::keyClick(&widget, key);
    }

    // Initializers run in declaration order, before the constructor's body: swapping ok_ and save_
    // would change which default button comes first.
    platform::Edit* edit_ = new platform::Edit(form_.get());
    platform::ComboBox* combo_ = new platform::ComboBox(form_.get());
    platform::ListBox* list_ = new platform::ListBox(form_.get());
    platform::Button* plain_ = new platform::Button(form_.get());
    platform::Button* ok_ = new platform::Button(form_.get());
    platform::Button* save_ = new platform::Button(form_.get());
    platform::Button* back_ = new platform::Button(form_.get());
    QStringList pressed_;
};

} // namespace

// Neither button has the default role, and back_ even has the cancel role, yet each takes Enter
// ahead of ok_ while it holds the focus.
TEST_F(DialogKeysTest, EnterPressesTheFocusedButtonFirst) {
    type(*plain_, Qt::Key_Return);
    type(*back_, Qt::Key_Enter);
    EXPECT_EQ(pressed_, (QStringList{"plain", "back"}));
}

TEST_F(DialogKeysTest, EnterAndEscTypedIntoAnyInputReachTheWindow) {
    for (QWidget* input : std::initializer_list<QWidget*>{edit_, combo_, list_}) {
        pressed_.clear();
        type(*input, Qt::Key_Return);
        type(*input, Qt::Key_Escape);
        EXPECT_EQ(pressed_, (QStringList{"ok", "back"})) << input->metaObject()->className();
    }
}

TEST_F(DialogKeysTest, AHiddenOrDisabledButtonIsSkipped) {
    struct Case {
        const char* change;
        std::function<void()> apply;
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {"first default hidden", [&] { ok_->hide(); }, {"save"}},
        {"first default disabled", [&] { ok_->setEnabled(false); }, {"save"}},
        {"both defaults gone",
         [&] {
             ok_->hide();
             save_->setEnabled(false);
         },
         {}},
        {"first default lost its role", [&] { ok_->setDefaultRole(false); }, {"save"}},
    };
    for (const Case& c : cases) {
        // Each case starts from two usable default buttons, since changes would otherwise pile up:
        // save_ left disabled by "both defaults gone" would make the last case press nothing
        // instead of "save".
        ok_->show();
        ok_->setEnabled(true);
        ok_->setDefaultRole(true);
        save_->setEnabled(true);
        pressed_.clear();
        c.apply();
        type(*edit_, Qt::Key_Return);
        EXPECT_EQ(pressed_, c.expected) << c.change;
    }
}

TEST_F(DialogKeysTest, EscPressesOnlyAVisibleEnabledCancelButton) {
    EXPECT_TRUE(form_->pressDialogKey(platform::keys::escape));
    back_->hide();
    EXPECT_FALSE(form_->pressDialogKey(platform::keys::escape));
    // Shown again first, so that being disabled is the only thing left that can stop the press.
    back_->show();
    back_->setEnabled(false);
    EXPECT_FALSE(form_->pressDialogKey(platform::keys::escape));
    EXPECT_FALSE(form_->pressDialogKey(platform::keys::space));
    EXPECT_EQ(pressed_, QStringList{"back"});
}

TEST_F(DialogKeysTest, AButtonHiddenWithItsParentCannotBePressed) {
    auto* panel = new QWidget(form_.get());
    auto* inner = new platform::Button(panel);
    inner->setCancelRole(true);
    inner->onClick = [this] { pressed_.push_back("inner"); };
    // With back_ still a cancel button, Esc would press it and the call below would return true
    // whatever the state of inner.
    back_->setCancelRole(false);
    panel->hide();
    EXPECT_FALSE(inner->canBePressed());
    EXPECT_FALSE(form_->pressDialogKey(platform::keys::escape));
    panel->show();
    EXPECT_TRUE(inner->canBePressed());
    type(*edit_, Qt::Key_Escape);
    EXPECT_EQ(pressed_, QStringList{"inner"});
}

TEST_F(DialogKeysTest, MovingTheFocusToAButtonRunsItsEntryButTheWindowComingBackDoesNot) {
    int entries = 0;
    save_->onEnter = [&] { ++entries; };
    edit_->setFocus();
    save_->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(entries, 1);
    click(*edit_);
    click(*save_);
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(pressed_, QStringList{"save"}); // the click that brought the focus presses it too

    QWidget other;
    other.show();
    other.activateWindow();
    // Activation arrives through the event loop; without both waits the focus might never have
    // left save_, and the unchanged count would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    EXPECT_EQ(QApplication::focusWidget(), save_);
    EXPECT_EQ(entries, 2);
}

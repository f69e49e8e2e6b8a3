/*
 * Builds real controls on the fixture's form and compares what their accessibility interfaces
 * report with what the controls themselves hold. The tests set names, hints and roles as widget
 * properties first, then have the form apply them, and only then query roles, names, texts and
 * states. The later tests go beyond reading: they press through the accessible action and the
 * keys, and move controls out of the window to see the reported state follow.
 */
#include "tests/platform/PlatformFixture.h"

#include "platform/base/KeyCodes.h"
#include "platform/controls/Button.h"
#include "platform/controls/CheckBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/PopupMenu.h"

#include <QAccessible>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <functional>
#include <vector>

// What a screen reader meets of the platform's controls, read through Qt's accessibility
// interfaces as the bridge to the desktop's screen readers reads them.

namespace {

// Qt keeps and owns the interface, so callers must not delete it. An object without one gives
// null, which the helpers below do not expect.
QAccessibleInterface* of(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString name(QObject* object) {
    return of(object)->text(QAccessible::Name);
}

// The marker keeps a control without a text interface apart from one whose text is empty.
QString shownText(QObject* object) {
    QAccessibleTextInterface* text = of(object)->textInterface();
    return text == nullptr ? QStringLiteral("<no text>") : text->text(0, text->characterCount());
}

class Accessible : public PlatformFixture {};

TEST_F(Accessible, TheWindowHoldsItsOpenMenuWithItsItemsAfterItsControls) {
    new platform::Button(form_.get());
    auto* menu = new platform::PopupMenu(form_.get());
    menu->addItem("D", w("&Dnes D"), w("Úlohy na dnešný deň"), [] {});
    menu->addItem("DZP", "DZP", "", [] {});
    showForm();
    QAccessibleInterface* window = of(form_.get());
    EXPECT_EQ(window->role(), QAccessible::Window);
    // Counted before the menu opens, so the test does not depend on how many children the form
    // has: with 1 child, the menu must be child 1 and the count 2.
    const int controls = window->childCount();

    menu->popup(form_->mapToGlobal(QPoint(10, 10)));
    // The menu is asked about only once its window is on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
    ASSERT_EQ(window->childCount(), controls + 1);
    QAccessibleInterface* open = window->child(controls);
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->object(), menu);
    EXPECT_EQ(window->indexOfChild(open), controls);
    ASSERT_EQ(open->childCount(), 2);
    EXPECT_EQ(open->child(0)->role(), QAccessible::MenuItem);
    // The ampersand marks the mnemonic letter: it is left out of the name and shows up as the
    // accelerator instead.
    EXPECT_EQ(open->child(0)->text(QAccessible::Name), QStringLiteral("Dnes D"));
    EXPECT_FALSE(open->child(0)->text(QAccessible::Accelerator).isEmpty());
    EXPECT_EQ(open->child(1)->text(QAccessible::Name), QStringLiteral("DZP"));

    menu->hide();
    // A closed menu leaves the tree although the object still exists.
    EXPECT_EQ(window->childCount(), controls);
}

TEST_F(Accessible, APanelIsNamedByItsHintOrItsFormAndShowsItsCaptionAsText) {
    struct Case {
        const char* what;
        std::function<void(platform::Panel&)> design;
        QAccessible::Role role;
        QString name;
    };
    // All the panels carry the caption 7, so a name other than 7 can only come from the hint or
    // the accessible name. The last case sets neither and falls back to the caption.
    const std::vector<Case> cases{
        {"a counter",
         [](platform::Panel& p) { p.setToolTip(QString::fromUtf8("Počet označených")); },
         QAccessible::StaticText, QString::fromUtf8("Počet označených")},
        {"the exit panel",
         [](platform::Panel& p) {
             p.setAccessibleName(QString::fromUtf8("Ukončenie Kvetolíka"));
             p.setProperty("accessibleRole", QStringLiteral("dialog"));
         },
         QAccessible::Dialog, QString::fromUtf8("Ukončenie Kvetolíka")},
        {"a caption panel", [](platform::Panel&) {}, QAccessible::StaticText, QStringLiteral("7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* panel = new platform::Panel(form_.get());
        panel->setText(QStringLiteral("7"));
        c.design(*panel);
        // Has to follow the design step, which sets the hint, name and role it works from.
        form_->applyDesignProperties();
        EXPECT_EQ(of(panel)->role(), c.role);
        EXPECT_EQ(name(panel), c.name);
        EXPECT_EQ(shownText(panel), QStringLiteral("7"));
        // The text and the value must follow a caption changed after the properties were applied.
        panel->setCaption("6");
        EXPECT_EQ(shownText(panel), QStringLiteral("6"));
        EXPECT_EQ(of(panel)->text(QAccessible::Value), QStringLiteral("6"));
        // The form would otherwise keep the panel as a child through the following cases.
        delete panel;
    }
}

TEST_F(Accessible, APressableLabelIsAButtonThatTheKeysReachOnlyWhereItCanBeSeen) {
    auto* panel = new QWidget(form_.get());
    panel->setGeometry(0, 0, 200, 100);
    auto* ok = new platform::Label(panel);
    ok->setGeometry(50, 50, 60, 20);
    ok->setText(QStringLiteral("OK"));
    ok->setProperty("pressable", true);
    ok->setProperty("defaultRole", true);
    ok->setProperty("cancelRole", true);
    auto* plain = new platform::Label(form_.get());
    plain->setGeometry(250, 50, 60, 20);
    plain->setText(QStringLiteral("OK"));
    int presses = 0;
    ok->onClick = [&] { ++presses; };
    // Both labels count into the same variable, so a press that reached the plain one would spoil
    // the total. Its click handler alone must not make it a button.
    plain->onClick = [&] { ++presses; };
    form_->applyDesignProperties();
    showForm();

    EXPECT_EQ(of(ok)->role(), QAccessible::Button);
    EXPECT_TRUE(of(ok)->state().focusable);
    EXPECT_EQ(of(plain)->role(), QAccessible::StaticText);
    EXPECT_FALSE(of(plain)->state().focusable);
    EXPECT_FALSE(of(plain)->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));

    of(ok)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Space);
    QTest::keyClick(ok, Qt::Key_Return);
    EXPECT_TRUE(form_->pressDialogKey(platform::keys::escape));
    // One press each from the accessible action, Space, Return and Escape: 1 + 1 + 1 + 1 = 4.
    // Escape is handed to the form, not to the label, and gets there through the cancel role.
    EXPECT_EQ(presses, 4);

    // A panel laid over it takes what the keys would have pressed.
    auto* cover = new platform::Panel(form_.get());
    // Same rectangle as the label's parent, and created later, so it is stacked above it. The
    // label at 50,50 with size 60 by 20 lies wholly underneath.
    cover->setGeometry(0, 0, 200, 100);
    // A child added to a window already on the screen stays hidden until it is shown.
    cover->show();
    EXPECT_FALSE(ok->canBePressed());
    EXPECT_FALSE(form_->pressDialogKey(platform::keys::escape));
    EXPECT_EQ(presses, 4);
}

TEST_F(Accessible, BoxesAreNamedAsTheFormNamesThemAndKeepTheirValue) {
    auto* day = new platform::ComboBox(form_.get());
    day->setAccessibleName(QString::fromUtf8("Deň"));
    auto* message = new platform::Edit(form_.get());
    message->setAccessibleName(QString::fromUtf8("Správa"));
    message->setToolTip(QString::fromUtf8("Tu napíš správu"));
    auto* check = new platform::CheckBox(form_.get());
    check->setAccessibleName(QStringLiteral("Vždy navrchu"));
    check->setToolTip(QStringLiteral("a hint does not rename it"));
    form_->applyDesignProperties();
    // Values are set after the names, so the checks below show that a new value does not replace a
    // name.
    day->setCaption("30");
    message->setCaption("Mama");
    showForm();

    EXPECT_EQ(of(day)->role(), QAccessible::ComboBox);
    EXPECT_EQ(name(day), QString::fromUtf8("Deň"));
    EXPECT_EQ(of(day)->text(QAccessible::Value), QStringLiteral("30"));
    // The edit field inside the box is an accessible object of its own and needs the same name.
    EXPECT_EQ(name(day->lineEdit()), QString::fromUtf8("Deň"));
    EXPECT_EQ(name(check), QStringLiteral("Vždy navrchu"));

    // The line edit is the stop; the box around it is none.
    EXPECT_EQ(name(message->lineEdit()), QString::fromUtf8("Správa"));
    EXPECT_EQ(of(message->lineEdit())->text(QAccessible::Description),
              QString::fromUtf8("Tu napíš správu"));
    EXPECT_FALSE(of(message)->state().focusable);
    // Focus given to the box must land on its line edit, so only the inner object reports it.
    message->setFocus();
    EXPECT_TRUE(of(message->lineEdit())->state().focused);
    EXPECT_FALSE(of(message)->state().focused);
}

TEST_F(Accessible, TheKeysOfACommandFollowItsHintButNeverItsName) {
    auto* button = new platform::Button(form_.get());
    button->setToolTip(QStringLiteral("Napíš nový odkaz"));
    form_->applyDesignProperties();
    button->setKeys("Ctrl+N");
    // The key text is spelled as the platform shows it, so the expected tooltip is built the same
    // way and not written out.
    const QString shown = QKeySequence(QStringLiteral("Ctrl+N")).toString(QKeySequence::NativeText);
    EXPECT_EQ(button->toolTip(), QStringLiteral("Napíš nový odkaz (%1)").arg(shown));
    // The hint is read back without the keys, though the tooltip shows both. Otherwise setting the
    // keys again would add them to a text that already has them.
    EXPECT_EQ(utf8(button->hint()), "Napíš nový odkaz");
    EXPECT_EQ(button->keys(), "Ctrl+N");
    EXPECT_EQ(name(button), QStringLiteral("Napíš nový odkaz"));
    EXPECT_EQ(of(button)->text(QAccessible::Description), button->toolTip());

    // A new hint keeps the keys set earlier, and clearing the keys below removes the brackets too.
    button->setHint(w("Nový"));
    EXPECT_EQ(button->toolTip(), QString::fromUtf8("Nový (%1)").arg(shown));
    EXPECT_EQ(utf8(button->hint()), "Nový");
    button->setKeys("");
    EXPECT_EQ(button->toolTip(), QString::fromUtf8("Nový"));
}

TEST_F(Accessible, AControlMovedOutOfItsWindowIsHiddenUntilItComesBack) {
    auto* list = new platform::ListBox(form_.get());
    list->setGeometry(0, 0, 100, 50);
    showForm();
    struct Step {
        int left;
        bool shown;
    };
    // Partly out is still in view; wholly out is not.
    for (const Step step : {Step{-50, true}, Step{-100, false}, Step{-200, false}, Step{0, true}}) {
        // The list is 100 wide. At left -50 a strip of 50 remains in view; at -100 its right edge
        // is at 0 and nothing does. The final step, back to 0, must show it again without a call
        // to show.
        list->setLeft(step.left);
        EXPECT_EQ(list->isVisible(), step.shown) << step.left;
        EXPECT_EQ(of(list)->state().invisible, !step.shown) << step.left;
    }
    // Hidden by the program, it stays hidden wherever it goes.
    list->setTop(-80);
    // The list is already out of view here, so this call changes only what the program asked for,
    // and that must outlast the move back.
    list->hide();
    list->setTop(0);
    EXPECT_FALSE(list->isVisible());
    list->show();
    list->setTop(-80);
    EXPECT_FALSE(list->isVisible());
    // At top -80 with a height of 50 the list ends at -30, wholly outside. An explicit show still
    // makes it visible there, since only a move hides it.
    list->show();
    EXPECT_TRUE(list->isVisible());
}

} // namespace

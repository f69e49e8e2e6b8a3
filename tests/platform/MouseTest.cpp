/*
 * Sends mouse events through a shown window and checks which handlers run, in what order and for
 * which button. The fixture puts a panel with a label in it, a button and a list on the form, and
 * handlers that write their names to one shared list let a test compare the sequence. Events need
 * a window on the screen, so the constructor shows the form last. The popup menu's items are also
 * checked directly, without a window.
 */
#include "tests/platform/PlatformFixture.h"

#include "data/Text.h"
#include "platform/controls/Button.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListBox.h"
#include "platform/controls/Panel.h"
#include "platform/controls/PopupMenu.h"
#include "tests/support/AnsweredMenus.h"

#include <QTest>

namespace {

// The label covers x 150 to 189 and y 5 to 24 of the panel, so the point (20, 40) used on the
// panel misses it. The right and lower parts of the 400 by 300 form stay bare.
class MouseTest : public PlatformFixture {
protected:
    MouseTest() {
        panel_->setGeometry(10, 10, 200, 60);
        label_->setGeometry(150, 5, 40, 20);
        button_->setGeometry(10, 100, 60, 30);
        list_->setGeometry(10, 150, 200, 80);
        list_->setLines({"a", "b"});
        for (platform::Control* control :
             std::initializer_list<platform::Control*>{panel_, label_, button_, list_}) {
            control->onMouseMove = named("ButtonsMouseMove");
        }
        form_->onMouseMove = named("FormMouseMove");
        showForm();
    }

    // A handler that notes its name when it runs.
    platform::NamedHandler named(std::string_view name) {
        // The handler keeps the view, not a copy of the text, so the name must outlive it, as
        // string literals do.
        return {name, [this, name] { ran_.emplace_back(name); }};
    }

    platform::Panel* panel_ = new platform::Panel(form_.get());
    // Must be declared after panel_, its parent, because members are initialised in the order of
    // their declaration.
    platform::Label* label_ = new platform::Label(panel_);
    platform::Button* button_ = new platform::Button(form_.get());
    platform::ListBox* list_ = new platform::ListBox(form_.get());
    std::vector<std::string> ran_;
};

} // namespace

TEST_F(MouseTest, AMoveWithoutButtonsRunsTheSlotOfTheControlUnderTheMouseOnly) {
    panel_->onMouseMove = named("BB13MouseMove");
    list_->onMouseMove = named("ListBox1MouseMove");
    moveMouseTo(*panel_, {20, 40});
    moveMouseTo(*label_);
    moveMouseTo(*button_);
    moveMouseTo(*list_->viewport());
    moveMouseTo(*form_, {300, 280});
    // The two equal names come from the label and the button: the move over the label adds no
    // BB13MouseMove from the panel that holds it.
    EXPECT_EQ(ran_,
              (std::vector<std::string>{"BB13MouseMove", "ButtonsMouseMove", "ButtonsMouseMove",
                                        "ListBox1MouseMove", "FormMouseMove"}));
}

TEST_F(MouseTest, ARepointedSlotRunsTheNewHandler) {
    EXPECT_EQ(panel_->onMouseMove.name, "ButtonsMouseMove");
    panel_->onMouseMove = named("ListBox1MouseMove");
    moveMouseTo(*panel_, {20, 40});
    EXPECT_EQ(panel_->onMouseMove.name, "ListBox1MouseMove");

    // A handler may re-point the slot it runs from; the move ends with the handler it began.
    panel_->onMouseMove = {"Repointing", [this] {
                               panel_->onMouseMove = named("BB13MouseMove");
                               // Reads the captured this after the slot was given another handler,
                               // so the running closure has to outlive the assignment to its own
                               // slot.
                               ran_.emplace_back("Repointing");
                           }};
    moveMouseTo(*panel_, {30, 40});
    moveMouseTo(*panel_, {40, 40});
    EXPECT_EQ(ran_, (std::vector<std::string>{"ListBox1MouseMove", "Repointing", "BB13MouseMove"}));
}

TEST_F(MouseTest, ADoubleClickIsOneClickThenTheDoubleClick) {
    std::vector<std::string> events;
    panel_->onClick = [&] { events.emplace_back("click"); };
    panel_->onDblClick = [&] { events.emplace_back("double"); };
    label_->onClick = [&] { events.emplace_back("label click"); };
    label_->onDblClick = [&] { events.emplace_back("label double"); };

    click(*panel_, Qt::LeftButton, {20, 40});
    EXPECT_EQ(events, std::vector<std::string>{"click"});
    events.clear();
    doubleClick(*panel_, {20, 40});
    EXPECT_EQ(events, (std::vector<std::string>{"click", "double"}));
    events.clear();
    // No point is given, so the click lands in the label's centre. A click that also reached the
    // panel would add "click" or "double" to the same list.
    doubleClick(*label_);
    EXPECT_EQ(events, (std::vector<std::string>{"label click", "label double"}));
    events.clear();

    // A release away from the control, or another button, is no click.
    QTest::mousePress(form_->windowHandle(), Qt::LeftButton, {},
                      panel_->mapTo(form_.get(), QPoint(20, 40)));
    // The press was inside the panel, but (350, 280) is in the form's coordinates, well past the
    // panel's last pixel at (209, 69).
    QTest::mouseRelease(form_->windowHandle(), Qt::LeftButton, {}, QPoint(350, 280));
    click(*panel_, Qt::RightButton, {20, 40});
    EXPECT_TRUE(events.empty());
}

TEST_F(MouseTest, MouseUpNamesTheButton) {
    std::vector<platform::MouseButton> ups;
    int clicks = 0;
    button_->onMouseUp = [&](platform::MouseButton button) { ups.push_back(button); };
    button_->onClick = [&] { ++clicks; };
    click(*button_, Qt::LeftButton);
    click(*button_, Qt::RightButton);
    click(*button_, Qt::MiddleButton);
    EXPECT_EQ(ups, (std::vector<platform::MouseButton>{platform::MouseButton::left,
                                                       platform::MouseButton::right,
                                                       platform::MouseButton::middle}));
    // All three releases are reported, yet only the left button's counts as a click.
    EXPECT_EQ(clicks, 1);
}

TEST_F(MouseTest, ARightClickOpensThePopupMenuOfTheControl) {
    platform::PopupMenu menu(form_.get());
    std::vector<std::string> chosen;
    menu.addItem("Vlo1", w("Vlož (D)"), "", [&] { chosen.emplace_back("Vlo1"); });
    menu.addItem("Vyma1", w("Vymaž označené (D)"), "", [&] { chosen.emplace_back("Vyma1"); });
    list_->setPopupMenu(&menu);
    panel_->setPopupMenu(&menu);

    AnsweredMenus menus;
    menus.answer = "Vyma1";
    click(*list_->viewport(), Qt::RightButton);
    click(*panel_, Qt::RightButton, {20, 40});
    menus.answer = "";
    click(*panel_, Qt::RightButton, {20, 40});
    click(*button_, Qt::RightButton); // no menu of its own

    // The list opens the shared menu once and the panel twice. The third opening runs no handler,
    // so two choices are noted for three openings.
    EXPECT_EQ(menus.timesOpened(menu), 3);
    EXPECT_EQ(chosen, (std::vector<std::string>{"Vyma1", "Vyma1"}));
}

TEST(PopupMenuTest, ItemsKeepTheirNamesCaptionsAndHints) {
    platform::PopupMenu menu;
    int runs = 0;
    menu.addItem("D", text::fromUtf8("&Dnes D"), text::fromUtf8("Úlohy na dnešný deň"),
                 [&] { ++runs; });
    menu.addItem("DZPO1", "DZP", "", {});
    ASSERT_EQ(menu.itemCount(), 2);
    EXPECT_EQ(menu.itemName(0), "D");
    EXPECT_EQ(text::toUtf8(menu.itemCaption(0)), "&Dnes D");
    EXPECT_EQ(text::toUtf8(menu.itemHint(0)), "Úlohy na dnešný deň");
    // The menu takes and returns Windows-1250 text, while the Qt action holds the same hint as
    // Unicode.
    EXPECT_EQ(menu.actions().at(0)->toolTip(), QString::fromUtf8("Úlohy na dnešný deň"));
    menu.chooseItem(0);
    menu.chooseItem("D");
    menu.chooseItem("DZPO1"); // an item without a handler does nothing
    // One run comes from choosing by index and one from choosing by name.
    EXPECT_EQ(runs, 2);
}

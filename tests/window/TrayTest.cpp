/*
 * Minimises a real window and follows it into the notification area and back. tray_ records the
 * icon requests and can refuse them, menus_ chooses an item in a popup menu, and
 * platform::deliverIconMessage stands in for the mouse on the icon. Where a test counts requests,
 * it first clears the record so that the count covers one step. moduleState.inTray is checked
 * along with the window's visibility, because the two must change together when the window goes to
 * the tray or comes back.
 */
#include "WindowFixture.h"

#include "AnsweredMenus.h"
#include "Application.h"
#include "NotifyIcon.h"
#include "PopupMenu.h"
#include "RecordedNotificationArea.h"
#include "Text.h"
#include "Timer.h"

#include <QTest>

#include <cstring>

namespace {

using Request = RecordedNotificationArea::Request;

class Tray : public WindowFixture {
protected:
    // Processes the events that the state change has queued, so the checks that follow see the
    // finished move to the tray.
    void minimise() {
        form().showMinimized();
        QCoreApplication::processEvents();
    }
    RecordedNotificationArea tray_;
    AnsweredMenus menus_;
};

TEST_F(Tray, MinimisingHidesTheWindowBehindAnIconWithPictureAndTip) {
    writeReminders({reminderLine(30, 4, "Zubár")});
    TForm1& f = start();
    // Gives the application its title and the icon its picture before the window goes; the modify
    // request below carries both.
    f.Timer1->tick();
    tray_.requests.clear();
    minimise();

    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(moduleState.inTray, 1);
    // The icon is first added without picture or tip and then modified to carry them, so the order
    // of the two requests matters.
    ASSERT_EQ(tray_.requests.size(), 2u);
    EXPECT_EQ(tray_.requests[0].request, platform::notifyAdd);
    EXPECT_EQ(tray_.requests[0].data.hIcon, nullptr);
    EXPECT_EQ(tray_.requests[0].tip(), "");
    EXPECT_EQ(tray_.requests[1].request, platform::notifyModify);
    for (const Request& r : tray_.requests) {
        EXPECT_EQ(r.data.cbSize, 88u);
        EXPECT_EQ(r.data.hWnd, &f);
        // The same number addresses the icon in deliverIconMessage.
        EXPECT_EQ(r.data.uID, 1006u);
        EXPECT_EQ(r.data.uFlags, 7u);
        EXPECT_EQ(r.data.uCallbackMessage, 32868u);
    }
    EXPECT_EQ(tray_.requests[1].data.hIcon, f.TrayIconImage());
    EXPECT_EQ(tray_.requests[1].tip(), "Zubár");
}

TEST_F(Tray, TheTipNeverExceeds63Characters) {
    TForm1& f = start();
    // Of 80 characters 63 may remain, and a zero must follow them or strlen would read on.
    const std::string longTitle(80, 'x');
    platform::Application::instance().setTitle(longTitle);
    f.TrayNotify(platform::notifyModify);
    ASSERT_FALSE(tray_.requests.empty());
    EXPECT_EQ(std::strlen(tray_.requests.back().data.szTip), 63u);
    EXPECT_EQ(std::string(tray_.requests.back().data.szTip), longTitle.substr(0, 63));
}

TEST_F(Tray, TicksInTheTrayBlinkTheIconAndCarryTheNewTitle) {
    writeReminders({reminderLine(30, 4, "Auto"), reminderLine(30, 4, "Banka")});
    TForm1& f = start();
    f.Timer1->tick();
    minimise();
    tray_.requests.clear();
    f.Timer1->tick(); // the title moves on to the other line... eventually
    ASSERT_EQ(tray_.requests.size(), 2u);
    EXPECT_EQ(tray_.requests[0].request, platform::notifyModify);
    EXPECT_EQ(tray_.requests[1].request, platform::notifyModify);
    // Compared with the current title and not with a fixed name, because a line keeps the title
    // for four ticks. The last request of a tick has to carry the title as that tick left it.
    EXPECT_EQ(tray_.requests[1].tip(), text::toUtf8(platform::Application::instance().title()));
    EXPECT_NE(tray_.requests[0].data.hIcon, nullptr);
}

TEST_F(Tray, ALeftClickOnTheIconBringsTheWindowBackAndRemovesTheIcon) {
    TForm1& f = start();
    minimise();
    ASSERT_EQ(moduleState.inTray, 1);
    tray_.requests.clear();
    platform::deliverIconMessage(1006, platform::mouseLeftButtonUp);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(moduleState.inTray, 0);
    ASSERT_EQ(tray_.requests.size(), 1u);
    EXPECT_EQ(tray_.requests[0].request, platform::notifyDelete);
}

TEST_F(Tray, TheIconMenuRestoresOrEnds) {
    TForm1& f = start();
    minimise();
    // The answer is the name of the menu item to choose and must be set before the right click
    // opens the menu.
    menus_.answer = "Obnovit1";
    platform::deliverIconMessage(1006, platform::mouseRightButtonUp);
    EXPECT_EQ(menus_.timesOpened(*f.PopupMenu2), 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(moduleState.inTray, 0);

    minimise();
    menus_.answer = "Koniec1";
    platform::deliverIconMessage(1006, platform::mouseRightButtonUp);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(moduleState.inTray, 1); // ended from the tray; the destroy removes the icon
    tray_.requests.clear();
    // Destroys the window while tray_ can still record the delete request. Left to the base
    // fixture this would happen too late, since members of the derived class are destroyed before
    // the base destructor runs.
    form_.reset();
    ASSERT_EQ(tray_.requests.size(), 1u);
    EXPECT_EQ(tray_.requests[0].request, platform::notifyDelete);
}

TEST_F(Tray, ClosingTheWindowPutsNoIconIntoTheTray) {
    TForm1& f = start();
    tray_.requests.clear();
    f.BB->click();
    EXPECT_FALSE(f.isVisible());
    for (const Request& r : tray_.requests) {
        // Closing also hides the window, but must not be mistaken for minimising and leave an icon
        // behind.
        EXPECT_NE(r.request, platform::notifyAdd);
    }
}

TEST_F(Tray, OtherMouseMessagesDoNothing) {
    TForm1& f = start();
    minimise();
    platform::deliverIconMessage(1006, platform::mouseLeftButtonDoubleClick);
    platform::deliverIconMessage(1006, 512);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(moduleState.inTray, 1);
}

TEST_F(Tray, WithoutTheTrayPreferenceMinimisingLeavesTheWindowMinimised) {
    writeSettings("1 0");
    TForm1& f = start();
    tray_.requests.clear();
    minimise();
    EXPECT_TRUE(f.isMinimized());
    // Qt does not count a minimised window as hidden, so this check tells an ordinary minimise
    // from a move to the tray.
    EXPECT_FALSE(f.isHidden());
    EXPECT_EQ(moduleState.inTray, 0);
    for (const Request& r : tray_.requests) {
        EXPECT_NE(r.request, platform::notifyAdd);
    }
}

TEST_F(Tray, WithoutANotificationAreaTheWindowStaysMinimisedInsteadOfVanishing) {
    struct Case {
        const char* what;
        bool available;
        bool acceptAdd;
    };
    // The icon can fail in two ways: there is no area, or the add request is refused. In both the
    // window must not hide, because without an icon nothing would be left to click to bring it
    // back.
    for (const Case c : {Case{"no notification area", false, true},
                         Case{"the add request refused", true, false}}) {
        SCOPED_TRACE(c.what);
        tray_.isAvailable = c.available;
        tray_.acceptsAdd = c.acceptAdd;
        TForm1& f = start();
        minimise();
        EXPECT_FALSE(f.isHidden());
        EXPECT_TRUE(f.isMinimized());
        EXPECT_EQ(moduleState.inTray, 0);
        form_.reset();
    }
}

TEST_F(Tray, MidnightBringsTheWindowBackFromTheTray) {
    setToday(2004, 4, 30, 23, 59, 59);
    writeReminders({reminderLine(1, 5, "Mama")});
    TForm1& f = start();
    minimise();
    ASSERT_EQ(moduleState.inTray, 1);
    clock_.set({2004, 5, 1}, {0, 0, 0, 0});
    // The tick that finds the new date rebuilds the lists and also restores the window, so the
    // reminder now due today is seen.
    f.Timer1->tick();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(moduleState.inTray, 0);
    EXPECT_EQ(f.ListBox1->lineCount(), 1);
}

} // namespace

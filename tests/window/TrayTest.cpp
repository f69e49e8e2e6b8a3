/*
 * Checks what a minimised window does with its notification area icon and with desktop messages
 * when the day changes. The fixture's recorders stand in for the system: requests from the form
 * land in tray_.requests, mouse messages go back through platform::deliverIconMessage, and
 * Timer1->tick() moves the form on without waiting. Expectations compare those records with the
 * window's visibility and moduleState.inTray. Several tests clear the records just before the step
 * they look at, so that earlier requests don't count. Where a test runs several cases,
 * form_.reset() ends the window before the next start().
 */
#include "tests/window/WindowFixture.h"

#include "data/Text.h"
#include "platform/controls/PopupMenu.h"
#include "platform/desktop/NotifyIcon.h"
#include "platform/system/Application.h"
#include "platform/system/Timer.h"
#include "tests/support/AnsweredMenus.h"
#include "tests/support/RecordedDesktopNotifications.h"
#include "tests/support/RecordedNotificationArea.h"

#include <QTest>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Request = RecordedNotificationArea::Request;

class Tray : public WindowFixture {
protected:
    // Needs an open window. Events are processed before returning, so that work queued by the
    // state change is done when the caller checks the window and the records.
    void minimise() {
        form().showMinimized();
        QCoreApplication::processEvents();
    }
    // Stands for the notification area during the test; isAvailable and acceptsAdd let a test make
    // it missing or have it refuse the icon.
    RecordedNotificationArea tray_;
    AnsweredMenus menus_;
};

TEST_F(Tray, MinimisingHidesTheWindowBehindAnIconWithPictureAndTip) {
    writeReminders({reminderLine(30, 4, "Zubár")});
    TForm1& f = start();
    // The tip comes from the application title, and the title from the Today lines, so the form
    // ticks once before it is minimised.
    f.Timer1->tick();
    tray_.requests.clear();
    minimise();

    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(moduleState.inTray, 1);
    // The icon goes in with two requests: an add with no picture and an empty tip, then a modify
    // that brings both.
    ASSERT_EQ(tray_.requests.size(), 2u);
    EXPECT_EQ(tray_.requests[0].request, platform::notifyAdd);
    EXPECT_EQ(tray_.requests[0].data.hIcon, nullptr);
    EXPECT_EQ(tray_.requests[0].tip(), "");
    EXPECT_EQ(tray_.requests[1].request, platform::notifyModify);
    for (const Request& r : tray_.requests) {
        EXPECT_EQ(r.data.cbSize, 88u);
        EXPECT_EQ(r.data.hWnd, &f);
        EXPECT_EQ(r.data.uID, 1006u);
        EXPECT_EQ(r.data.uFlags, 7u);
        EXPECT_EQ(r.data.uCallbackMessage, 32868u);
    }
    EXPECT_EQ(tray_.requests[1].data.hIcon, f.TrayIconImage());
    EXPECT_EQ(tray_.requests[1].tip(), "Zubár");
}

TEST_F(Tray, TheTipNeverExceeds63Characters) {
    TForm1& f = start();
    // The letters are one byte each, so strlen counts characters here: 80 go in, the first 63 come
    // out.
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
    // A single tick in the tray sends two modify requests. The first must already carry a picture,
    // and the tip is compared on the second.
    ASSERT_EQ(tray_.requests.size(), 2u);
    EXPECT_EQ(tray_.requests[0].request, platform::notifyModify);
    EXPECT_EQ(tray_.requests[1].request, platform::notifyModify);
    EXPECT_EQ(tray_.requests[1].tip(), text::toUtf8(platform::Application::instance().title()));
    EXPECT_NE(tray_.requests[0].data.hIcon, nullptr);
}

TEST_F(Tray, InTheTrayTheTitleWalksInTheTipAloneAndTheWindowTakesItAsItComesBack) {
    writeReminders({reminderLine(30, 4, "Auto"), reminderLine(30, 4, "Banka")});
    TForm1& f = start();
    f.Timer1->tick();
    minimise();
    ASSERT_EQ(moduleState.inTray, 1);
    const QString iconText = f.windowIconText();
    std::vector<std::string> tips;
    for (int i = 0; i < 6; ++i) {
        tray_.requests.clear();
        f.Timer1->tick();
        ASSERT_FALSE(tray_.requests.empty());
        // Keeps a tip only when it differs from the one before, so a run such as Banka, Banka,
        // Auto becomes Banka, Auto. The tick on which the title changes is left open.
        if (tips.empty() || tips.back() != tray_.requests.back().tip()) {
            tips.push_back(tray_.requests.back().tip());
        }
        EXPECT_EQ(f.windowIconText(), iconText) << "tick " << i + 1;
    }
    EXPECT_EQ(tips, (std::vector<std::string>{"Banka", "Auto"}));
    // Coming back, the window must catch up at once with the last tip, Auto, without another tick.
    platform::deliverIconMessage(1006, platform::mouseLeftButtonUp);
    EXPECT_EQ(f.windowIconText(), QString::fromUtf8(tips.back()));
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
    // Whatever Koniec1 sent is dropped here; the one delete must come from destroying the form.
    tray_.requests.clear();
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
    // The second value is the tray preference: 0 here, 1 in the cases that expect the tray.
    writeSettings("1 0");
    TForm1& f = start();
    tray_.requests.clear();
    minimise();
    EXPECT_TRUE(f.isMinimized());
    // Separates the two outcomes: a window in the tray is hidden, while this one is only minimised
    // and can still be restored from the task bar.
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
    // Both ways to fail must end alike. Hiding the window without an icon would leave the user
    // nothing to click, so inTray stays 0 and the window stays minimised.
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
    // The clock moves from 23:59:59 to the first moment of the next day, and the tick that follows
    // lets the form notice it.
    clock_.set({2004, 5, 1}, {0, 0, 0, 0});
    f.Timer1->tick();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(moduleState.inTray, 0);
    EXPECT_EQ(f.ListBox1->lineCount(), 1);
}

// Where the window is when a new day comes, and whether the desktop hears of the day.
TEST_F(Tray, ANewDayWithRemindersIsToldToTheDesktopOnlyWhenTheWindowIsOutOfSight) {
    RecordedDesktopNotifications desktop;
    struct Case {
        const char* where;
        const char* settings;
        bool minimised;
        CalendarDate newDay;
        platform::TimeOfDay time;
        bool told;
    };
    // Settings "1 1" send the minimised window to the tray, "1 0" leave it on the task bar. The
    // second case skips a whole day, and must tell of 2 May alone.
    const Case cases[] = {
        {"in the tray at midnight", "1 1", true, {2004, 5, 1}, {0, 0, 0, 0}, true},
        {"in the tray, waking a day later", "1 1", true, {2004, 5, 2}, {7, 15, 3, 0}, true},
        {"minimised on the task bar", "1 0", true, {2004, 5, 1}, {0, 0, 0, 0}, true},
        {"shown", "1 1", false, {2004, 5, 1}, {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        desktop.messages.clear();
        setToday(2004, 4, 30, 23, 59, 59);
        writeSettings(c.settings);
        writeReminders(
            {reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn")});
        TForm1& f = start();
        f.Timer1->tick();
        if (c.minimised) {
            minimise();
        }
        // A tick on the old day, with the window already where the case wants it, must stay
        // silent.
        f.Timer1->tick();
        EXPECT_TRUE(desktop.messages.empty()) << "before the new day";

        clock_.set(c.newDay, c.time);
        f.Timer1->tick();
        if (c.told) {
            ASSERT_EQ(desktop.messages.size(), 1u);
            EXPECT_EQ(desktop.messages[0].heading, "Kvetolík");
            // The day picks the text: 1 May gives Mama, 2 May gives Plyn. On 2 May the missed Mama
            // is not named.
            EXPECT_EQ(desktop.messages[0].text, c.newDay.day == 1 ? "Dnes: Mama" : "Dnes: Plyn");
        } else {
            EXPECT_TRUE(desktop.messages.empty());
        }
        for (int i = 0; i < 3; ++i) {
            f.Timer1->tick();
        }
        EXPECT_EQ(desktop.messages.size(), c.told ? 1u : 0u) << "one message a day";
        form_.reset();
    }
}

TEST_F(Tray, NothingIsToldAtAStartNorOnANewDayWithNothingDue) {
    RecordedDesktopNotifications desktop;
    // A start whose first tick comes before the window shows.
    writeReminders({reminderLine(30, 4, "Zubár")});
    // start() is bypassed to get that order, so the form has to be made the main form here as
    // well.
    form_ = std::make_unique<TForm1>();
    platform::Application::instance().setMainForm(form_.get());
    form_->Timer1->tick();
    EXPECT_TRUE(desktop.messages.empty());
    form_.reset();

    setToday(2004, 4, 30, 23, 59, 59);
    // No line is for 1 May: the old day has Zubár and the day after has Plyn, so Today is empty
    // after midnight.
    writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(2, 5, "Plyn")});
    TForm1& f = start();
    minimise();
    ASSERT_EQ(moduleState.inTray, 1);
    clock_.set({2004, 5, 1}, {0, 0, 0, 0});
    f.Timer1->tick();
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_TRUE(f.isVisible()); // the window came back by itself all the same
}

TEST_F(Tray, TheMessageNamesTheFirstFewOfTodaysRemindersAndCountsTheRest) {
    RecordedDesktopNotifications desktop;
    const std::vector<std::string> texts{"Auto", "Banka", "Cesta", "Daň", "Elektrina", "Fara"};
    struct Case {
        std::size_t reminders;
        const char* message;
    };
    // Four reminders are all named; with six the text stops after three and counts the rest, 6 - 3
    // = 3.
    for (const Case c : {Case{2, "Dnes: Auto, Banka"}, Case{4, "Dnes: Auto, Banka, Cesta, Daň"},
                         Case{6, "Dnes: Auto, Banka, Cesta a ďalšie 3"}}) {
        SCOPED_TRACE(c.reminders);
        desktop.messages.clear();
        setToday(2004, 4, 30, 23, 59, 59);
        std::vector<std::string> lines{reminderLine(30, 4, "Zubár")};
        // Out of order in the file: the Today list sorts them.
        for (std::size_t i = c.reminders; i-- > 0;) {
            // For two reminders this writes Banka, then Auto, while the message must start with
            // Auto. The note after the three spaces must not reach the message.
            lines.push_back(reminderLine(1, 5, texts[i] + "   poznámka za troma medzerami"));
        }
        writeReminders(lines);
        TForm1& f = start();
        minimise();
        clock_.set({2004, 5, 1}, {0, 0, 0, 0});
        f.Timer1->tick();
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].text, c.message);
        form_.reset();
    }
}

TEST_F(Tray, ClickingTheMessageBringsTheWindowBack) {
    RecordedDesktopNotifications desktop;
    for (const char* settings : {"1 0", "1 1"}) {
        SCOPED_TRACE(settings);
        desktop.messages.clear();
        setToday(2004, 4, 30, 23, 59, 59);
        writeSettings(settings);
        writeReminders({reminderLine(1, 5, "Mama")});
        TForm1& f = start();
        minimise();
        clock_.set({2004, 5, 1}, {0, 0, 0, 0});
        f.Timer1->tick();
        ASSERT_EQ(desktop.messages.size(), 1u);
        // From the tray the window came back by itself at midnight; the user puts it away
        // again. The window system's report of a window just shown comes a turn later and runs
        // the minimise hook once more.
        minimise();
        QCoreApplication::processEvents();
        // Makes sure the window is out of sight in one way or the other, hidden or minimised;
        // otherwise the click would prove nothing.
        ASSERT_FALSE(f.isVisible() && !f.isMinimized());

        desktop.clickLast();
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.isMinimized());
        EXPECT_EQ(moduleState.inTray, 0);
        // The recorder outlives the form, which lets the click after the loop reach a message
        // whose window no longer exists.
        form_.reset();
    }
    // A message clicked after the window has gone does nothing.
    desktop.clickLast();
}

} // namespace

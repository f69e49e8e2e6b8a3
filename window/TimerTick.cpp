#include "window/Kvetolik.h"

#include "data/Text.h"
#include "data/TitleText.h"
#include "platform/desktop/NotifyIcon.h"
#include "platform/system/Application.h"
#include "platform/system/Clock.h"
#include "platform/system/Timer.h"

#include <QEvent>

#include <algorithm>
#include <string>

namespace {

// The review list slides in one step per tick: each row moves its control while the tick
// count t lies strictly inside its window.
struct SlideRow {
    unsigned after;
    unsigned before;
};
constexpr SlideRow listBox1Slide{0, 60};
constexpr SlideRow listBox2Slide{10, 70};
constexpr SlideRow listBox3Slide{20, 80};
constexpr SlideRow listBox4Slide{30, 90};
constexpr SlideRow listBox5Slide{70, 94};
constexpr unsigned lastSlideTick = 93;

bool inside(SlideRow row, unsigned t) {
    return row.after < t && t < row.before;
}

} // namespace

void TForm1::Timer1Timer() {
    showTime();
    stepSlide();
    turnDayIfNew();
    walkTitle();
    countDownToExit();
    expireSecretClick();
}

bool TForm1::clockInSight() const {
    return Panel3->isVisible() && !isMinimized();
}

void TForm1::showEvent(QShowEvent* event) {
    platform::Form::showEvent(event);
    showTime();
}

void TForm1::changeEvent(QEvent* event) {
    platform::Form::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        showTime();
    }
}

void TForm1::showTime() {
    // A clock out of sight is left as it is: it is set again as it comes back into sight.
    if (clockInSight()) {
        Panel3->setCaption(platform::longTimeText(platform::Clock::current().now()));
    }
}

void TForm1::stepSlide() {
    auto& s = moduleState;
    if (s.reviewSlideActive == Flag::off) {
        Timer1->setInterval(1000);
        return;
    }
    const unsigned t = ++s.slideTick;
    Timer1->setInterval(1);
    if (inside(listBox1Slide, t)) {
        ListBox1->setLeft(ListBox1->left() - 10);
    }
    if (inside(listBox2Slide, t)) {
        ListBox2->setLeft(ListBox2->left() - 10);
    }
    if (inside(listBox3Slide, t)) {
        ListBox3->setLeft(ListBox3->left() - 10);
    }
    if (inside(listBox4Slide, t)) {
        ListBox4->setLeft(ListBox4->left() - 10);
    }
    if (inside(listBox5Slide, t)) {
        ListBox5->show();
        ListBox5->setTop(ListBox5->top() + 10);
        if (t >= lastSlideTick) {
            if (ListBox5->top() >= 2) {
                ListBox5->setTop(2);
            }
            s.reviewSlideActive = Flag::off;
        }
    }
    // While the slide runs, the title stays on the first Today line.
    if (ListBox1->lineCount() > 0) {
        platform::Application::instance().setTitle(
            TitleFromTodayLine(ListBox1->lineStart(0, titleLineReach)));
    }
}

void TForm1::turnDayIfNew() {
    // On the first tick whose date differs from the last tick's, so a tick skipped by a busy or
    // sleeping machine does not leave yesterday's lists on the screen.
    auto& s = moduleState;
    const CalendarDate today = platform::Clock::current().today();
    const DateValue todayValue = encodeDate(today.year, today.month, today.day).value_or(0);
    if (todayValue == s.tickDate) {
        return;
    }
    s.tickDate = todayValue;
    // The new day's lists are read from the file the start sorts.
    finishStart();
    // A window out of sight (in the tray, minimised or hidden) as the day turns has the
    // desktop tell the user what is due.
    const bool unseen = s.inTray == Flag::on || isMinimized() || !isVisible();
    // Search results and the month list do not depend on the date: they stay, in their
    // colour and with their count, and the rebuild leaves the others list alone.
    const bool othersHeld = s.searchState != SearchState::off || s.monthViewMode == Flag::on;
    takeTodayAsViewDate();
    refillDayListsKeepingOthers(othersHeld);
    if (unseen) {
        announceToday();
    }
    if (s.inTray == Flag::on) {
        RestoreFromTray();
    }
    restartTitleCursor();
}

void TForm1::walkTitle() {
    // The title walks through today's reminders, four ticks each, and the icon blinks.
    auto& s = moduleState;
    if (s.reviewSlideActive != Flag::off) {
        return;
    }
    std::string title;
    const int todayLines = ListBox1->lineCount();
    if (todayLines == 0) {
        title = text::fromUtf8("Žiadny záznam.");
        s.trayIconAlternate = Flag::on;
    } else {
        s.titleCursor -= 0.25f;
        // The cursor only falls and restarts from the count, so it stays in the list; the
        // bound guards a list that shrank behind it.
        const int line = std::min(static_cast<int>(s.titleCursor), todayLines - 1);
        title = TitleFromTodayLine(ListBox1->lineStart(line, titleLineReach));
    }
    SwapTrayIcon();
    platform::Application::instance().setTitle(title);
    if (s.inTray == Flag::on) {
        TrayNotify(platform::notifyModify);
    }
    if (s.titleCursor == 0.0f) {
        restartTitleCursor();
    }
}

void TForm1::countDownToExit() {
    // Nothing was ever shown: offer to end, and end after the countdown; but a file without a
    // single reminder is a first start, and the window stays to say how to write one.
    auto& s = moduleState;
    if (s.remindersShown == Flag::off) {
        // Whether the file holds a reminder at all is the master list's to say.
        finishStart();
    }
    if (welcomingFirstReminder()) {
        welcomeFirstReminder();
        return;
    }
    endWelcome();
    if (s.remindersShown == Flag::off) {
        enterMode(Mode::exitPanel);
        --s.exitCountdown;
        P10->setCaption(std::to_string(s.exitCountdown));
        if (s.exitCountdown == 0) {
            close();
        }
    }
}

void TForm1::expireSecretClick() {
    // The hidden click sequence gives up when its next step does not come in time.
    auto& s = moduleState;
    if (s.secretClickState == SecretClick::weekdayDoubleClicked) {
        ++s.secretTicks;
        if (s.secretTicks == 1) {
            s.secretClickState = SecretClick::idle;
        }
    }
    if (s.secretClickState == SecretClick::dateClicked) {
        ++s.secretTicks;
        if (s.secretTicks == 2) {
            s.secretClickState = SecretClick::idle;
        }
    } else if (s.secretClickState == SecretClick::dedicationShown) {
        ++s.secretTicks;
        if (s.secretTicks == 7) {
            clearDayLists();
            RebuildDayLists();
        }
    }
}

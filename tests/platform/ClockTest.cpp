#include "platform/system/Clock.h"
#include "platform/system/SpeakerAndCursor.h"
#include "platform/system/Timer.h"
#include "tests/support/CountedBeeps.h"
#include "tests/support/ManualClock.h"

#include <QCursor>
#include <QDate>
#include <QTest>
#include <gtest/gtest.h>

TEST(ClockTest, TextsInTheSystemsFormats) {
    // Day and month are padded to two digits and the day comes first.
    EXPECT_EQ(platform::shortDateText({2004, 3, 5}), "05.03.2004");
    EXPECT_EQ(platform::shortDateText({2099, 12, 31}), "31.12.2099");
    // Hours are not padded, but minutes and seconds are. The hundredths are left out without
    // rounding: 99 of them still give 9:05:07.
    EXPECT_EQ(platform::longTimeText({9, 5, 7, 99}), "9:05:07");
    EXPECT_EQ(platform::longTimeText({23, 59, 0, 0}), "23:59:00");
    EXPECT_EQ(platform::longTimeText({0, 0, 0, 0}), "0:00:00");
}

TEST(ClockTest, AStandInClockTakesTheSystemsPlaceWhileItLives) {
    {
        ManualClock manual({2004, 2, 29}, {23, 59, 59, 99});
        EXPECT_EQ(platform::Clock::current().today().day, 29);
        manual.setTime({0, 0, 1, 0});
        EXPECT_EQ(platform::Clock::current().now().seconds, 1);
    }

    // The date is read on both sides of the clock's own reading, so a midnight that passes between
    // the calls does not fail the test.
    const QDate before = QDate::currentDate();
    const CalendarDate today = platform::Clock::current().today();
    const QDate after = QDate::currentDate();
    const QDate read(today.year, today.month, today.day);
    EXPECT_TRUE(read == before || read == after);
    const platform::TimeOfDay now = platform::Clock::current().now();
    EXPECT_LT(now.hours, 24);
    EXPECT_LT(now.hundredths, 100);
}

TEST(TimerTest, TicksComeFromTheEventLoopAndTheTickMayChangeTheInterval) {
    platform::Timer timer;
    EXPECT_TRUE(timer.enabled());
    // The timer is enabled from the start, so setting an interval is enough to make it run.
    timer.setInterval(1);
    int ticks = 0;
    timer.onTimer = [&] {
        ++ticks;
        timer.setInterval(60000); // the next tick far away, as the window's first tick does
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, 2000));
    // At the first interval of 1 ms this wait would bring many more ticks. A count that stays at 1
    // shows that the interval set inside the handler took effect.
    QTest::qWait(50);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(timer.interval(), 60000);
}

TEST(TimerTest, ADisabledTimerOrAZeroIntervalDoesNotTick) {
    platform::Timer timer;
    int ticks = 0;
    timer.onTimer = [&] { ++ticks; };
    timer.setInterval(1);
    timer.setEnabled(false);
    QTest::qWait(30);
    // Enabled again while the interval is still 1, but set to zero before the event loop runs, so
    // no tick can come in between. A zero interval stops this timer, whereas a plain QTimer would
    // fire as often as it can.
    timer.setEnabled(true);
    timer.setInterval(0);
    QTest::qWait(30);
    EXPECT_EQ(ticks, 0);
    // A direct call runs the handler although the interval is zero.
    timer.tick(); // as the tests drive the window
    EXPECT_EQ(ticks, 1);
}

TEST(SystemTest, BeepsReachTheSpeakerAndTheCursorIsRead) {
    {
        CountedBeeps beeps;
        platform::beep();
        EXPECT_EQ(beeps.count, 1);
    }
    platform::beep(); // the system's own again

    QCursor::setPos(120, 45);
    const auto position = platform::cursorPosition();
    // The position is optional, so the test has to stop here when there is none instead of reading
    // an empty value.
    ASSERT_TRUE(position.has_value());
    EXPECT_EQ(position->x, 120);
    EXPECT_EQ(position->y, 45);
}

/*
 * Checks that an exception leaving an event handler ends as one message to the user instead of
 * stopping the program. The fixture tests make handlers throw and compare messages_.texts with the
 * expected wording, while the last test opens a real message box and reads it from a timer.
 */
#include "tests/platform/PlatformFixture.h"

#include "data/Text.h"
#include "platform/controls/Button.h"
#include "platform/controls/Panel.h"
#include "platform/controls/PopupMenu.h"
#include "platform/system/MessageBoxes.h"
#include "platform/system/Timer.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

namespace {

class ErrorReportTest : public PlatformFixture {};

// A fault that leaves a handler with a text in Windows-1250.
[[noreturn]] void fail() {
    throw std::runtime_error(text::fromUtf8("Neplatný dátum: 31.2."));
}

} // namespace

TEST_F(ErrorReportTest, AnExceptionFromAClickIsShownAndTheRunGoesOn) {
    auto* button = new platform::Button(form_.get());
    button->setGeometry(10, 10, 60, 30);
    int state = 0;
    button->onClick = [&] {
        ++state; // what the handler did before the fault stays done
        if (state == 1) {
            fail();
        }
    };
    showForm();
    click(*button);
    EXPECT_EQ(messages_.texts, std::vector<std::string>{"Neplatný dátum: 31.2."});
    click(*button);
    // The second click reaches the handler again and does not throw, so the message count below
    // stays at one.
    EXPECT_EQ(state, 2);
    EXPECT_EQ(messages_.texts.size(), 1u);
}

TEST_F(ErrorReportTest, EveryKindOfEventIsReported) {
    auto* panel = new platform::Panel(form_.get());
    panel->setGeometry(100, 10, 60, 30);
    panel->onMouseMove = {"Failing", [] { fail(); }};
    panel->onDblClick = [] { fail(); };
    platform::Timer timer;
    timer.onTimer = [] { fail(); };
    platform::PopupMenu menu;
    menu.addItem("Vlo1", "Vlo1", "", [] { fail(); });
    showForm();

    // Each of these four steps runs one failing handler once, and the exact count of four also
    // catches a fault reported twice. The timer is ticked by hand, so no interval has to pass.
    moveMouseTo(*panel);
    doubleClick(*panel);
    timer.tick();
    menu.chooseItem("Vlo1");
    EXPECT_EQ(messages_.texts, std::vector<std::string>(4, "Neplatný dátum: 31.2."));
}

TEST_F(ErrorReportTest, WhatIsNoStandardExceptionGetsTheGenericText) {
    platform::runReported([] { throw 42; });
    // An exception with an empty text would show a blank message, so it gets the generic text just
    // as the thrown int does.
    platform::runReported([] { throw std::runtime_error(""); });
    platform::runReported({}); // no handler: nothing to run, nothing to report
    EXPECT_EQ(messages_.texts, (std::vector<std::string>(2, "Nastala neočakávaná chyba.")));
}

TEST(MessageBoxTest, TheMessageBoxShowsTheTextUnderTheProgramsName) {
    QString title;
    QString shown;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            title = box->windowTitle();
            shown = box->text();
            box->accept();
        }
    });
    // Started before the box opens, because showMessage() returns only once the box is closed. The
    // timer fires inside the box's own event loop and repeats every 10 ms, so a tick that finds no
    // active box does no harm.
    closer.start(10);
    platform::showMessage(text::fromUtf8("Súbor DATA\\PAMATAJ.ANO sa nedá čítať."));
    EXPECT_EQ(title, QString::fromUtf8("Kvetolík"));
    EXPECT_EQ(shown, QString::fromUtf8("Súbor DATA\\PAMATAJ.ANO sa nedá čítať."));
}

/*
 * Moves a simulated mouse and keyboard over the main form and compares the caption of Panel16, the
 * status line, with the Slovak texts below. Widgets get QTest events, while hidden lists and a few
 * single steps are reached by calling their handlers directly. A test that needs reminders writes
 * them before start(), and an absent file is itself a case. The later tests follow the about
 * panel's keys and the click sequence counted in moduleState.
 */
#include "tests/window/WindowFixture.h"

#include "data/Text.h"
#include "platform/system/SpeakerAndCursor.h"
#include "platform/system/Timer.h"
#include "tests/support/CountedBeeps.h"

#include <QTest>

namespace {

const char* const buttonsHelp = "Ľavé tlačidlo myši,   Tab,   Enter,   Esc,   Space";
const char* const masterListHelp = "Ľavé tlačidlo myši,   Dvojité kliknutie (na položku)";
// The two literals join into one string, and the three blanks after each comma belong to the
// expected text.
const char* const dayListsHelp = "Ľavé tlačidlo myši,   Dvojité kliknutie (na položku),   "
                                 "Pravé tlačidlo myši,   Delete,   Insert,   Esc";
// Says that there is no reminder yet and names the button and Ctrl+N as ways to write the first.
const char* const firstReminderHint =
    "Zatiaľ žiadny odkaz. Prvý napíšeš tlačidlom „Napíš nový odkaz“ alebo klávesmi Ctrl+N.";

class StatusLine : public WindowFixture {
protected:
    std::string status() { return utf8(form().Panel16->caption()); }
    void hover(QWidget* widget) { QTest::mouseMove(widget, QPoint(5, 5)); }
};

TEST_F(StatusLine, NamesTheKeysOfTheControlUnderTheMouse) {
    writeReminders({reminderLine(24, 12, "Vianoce")});
    TForm1& f = start();
    struct Case {
        QWidget* control;
        const char* help;
    };
    // Neighbouring entries expect different texts, so a control that leaves the status line alone
    // fails on the text of the one before it. The closing ListBox1 entry shows that help returns
    // after Panel16 has emptied the line.
    const Case cases[] = {
        {f.ListBox1, dayListsHelp}, {f.BB, buttonsHelp},
        {f.ListBox2, dayListsHelp}, {f.CheckBox1, buttonsHelp},
        {f.ListBox3, dayListsHelp}, {f.BitBtn2, buttonsHelp},
        {f.ListBox4, dayListsHelp}, {f.Panel16, ""},
        {f.ListBox1, dayListsHelp},
    };
    for (const Case& c : cases) {
        hover(c.control);
        EXPECT_EQ(status(), c.help) << c.control->objectName().toStdString();
    }
    // The master list and the scratch list are hidden now; their handlers say the same.
    f.ListBox5->onMouseMove.call();
    EXPECT_EQ(status(), masterListHelp);
    f.ListBox6->onMouseMove.call();
    EXPECT_EQ(status(), "");
    // Puts help text up first: the line is already empty here, so the background check would
    // otherwise pass without any handler running.
    hover(f.ListBox1);
    QTest::mouseMove(&f, QPoint(587, 150)); // the window background between lists and buttons
    EXPECT_EQ(status(), "");
}

TEST_F(StatusLine, TheBannerGivesWayToTheCommandButtonsAndComesBack) {
    writeReminders({reminderLine(24, 12, "Vianoce")});
    TForm1& f = start();
    hover(f.Label2);
    EXPECT_TRUE(f.Panel1->isHidden());
    for (platform::Control* button : f.commandButtons()) {
        EXPECT_FALSE(button->widget().isHidden()) << button->widget().objectName().toStdString();
    }
    EXPECT_EQ(status(), buttonsHelp);
    hover(f.BB);
    EXPECT_FALSE(f.Panel1->isHidden());
    for (platform::Control* button : f.commandButtons()) {
        EXPECT_TRUE(button->widget().isHidden()) << button->widget().objectName().toStdString();
    }
    // BB brought the banner back above; leaving it for Panel16, and calling All() below, have to
    // do the same.
    hover(f.Panel1);
    hover(f.Panel16);
    EXPECT_FALSE(f.Panel1->isHidden());
    EXPECT_EQ(status(), "");
    hover(f.Panel1);
    f.All();
    EXPECT_FALSE(f.Panel1->isHidden());
    EXPECT_TRUE(f.BB1->isHidden());
}

// Without a single reminder the status line says how to write the first one, and says it again
// wherever it has no keys to name, until a reminder exists.
TEST_F(StatusLine, AFirstStartSaysHowToWriteTheFirstReminder) {
    TForm1& f = start();
    f.Timer1->tick();
    EXPECT_EQ(status(), firstReminderHint);
    struct Case {
        QWidget* control;
        const char* help;
    };
    // Panel16 gives the hint here, where it gives an empty text once a reminder exists. It is
    // tried after a list and after Label2, because the hint has to replace help text too.
    const Case cases[] = {
        {f.ListBox1, dayListsHelp}, {f.Panel16, firstReminderHint}, {f.BB1, buttonsHelp},
        {f.BB, buttonsHelp},        {f.Label2, buttonsHelp},        {f.Panel16, firstReminderHint},
        {f.ListBox4, dayListsHelp},
    };
    for (const Case& c : cases) {
        hover(c.control);
        EXPECT_EQ(status(), c.help) << c.control->objectName().toStdString();
    }
    QTest::mouseMove(&f, QPoint(587, 150)); // the window background
    EXPECT_EQ(status(), firstReminderHint);

    dir_.write("DATA/PAMATAJ.ANO", w(reminderLine(24, 12, "Vianoce")) + "\r\n");
    // Called directly, so the test does not depend on when a change on disk is noticed.
    f.reminderFileChanged();
    ASSERT_EQ(f.ListBox5->lineCount(), 1);
    f.Timer1->tick();
    EXPECT_EQ(status(), "") << "the hint goes with the first reminder";
    hover(f.ListBox1);
    hover(f.Panel16);
    EXPECT_EQ(status(), "");
}

TEST_F(StatusLine, TheAboutPanelTakesEnterAndEscFromTheExitButtonUntilItCloses) {
    writeReminders({reminderLine(30, 4, "Zubár")});
    TForm1& f = start();
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_FALSE(f.Panel12->isHidden());
    EXPECT_EQ(f.Label10->fontColor(), platform::colors::silver);
    EXPECT_EQ(f.Label10->backgroundColor(), platform::colors::teal);
    // Neither key may close the window while the about panel is open; with the panel closed and
    // the focus on BB, the same Esc does.
    QTest::keyClick(&f, Qt::Key_Escape);
    QTest::keyClick(&f, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible());

    f.Label10->onMouseMove.call();
    EXPECT_EQ(f.Label10->fontColor(), platform::colors::lime);
    EXPECT_EQ(f.Label10->backgroundColor(), platform::colors::black);
    EXPECT_EQ(status(), buttonsHelp);
    f.Panel12->onMouseMove.call();
    EXPECT_EQ(f.Label10->fontColor(), platform::colors::silver);
    EXPECT_EQ(status(), "");

    QTest::mouseClick(f.Label10, Qt::LeftButton);
    EXPECT_TRUE(f.Panel12->isHidden());
    f.BB->setFocus();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(StatusLine, ReleasingTheLeftButtonOverTheDedicationButtonBeeps) {
    TForm1& f = start();
    f.Panel4DblClick();
    CountedBeeps beeps;
    QTest::mouseClick(f.BB77, Qt::RightButton);
    EXPECT_EQ(beeps.count, 0);
    // Called directly because a left click by mouse would also run BB77's click step.
    f.BB77MouseUp(platform::MouseButton::left);
    EXPECT_EQ(beeps.count, 1);
}

TEST_F(StatusLine, TheWeekdayAndDatePanelsRunTheHiddenSequenceByMouse) {
    writeReminders({reminderLine(30, 4, "Zubár")});
    TForm1& f = start();
    QTest::mouseDClick(f.Panel4, Qt::LeftButton);
    EXPECT_EQ(moduleState.secretClickState, 1);
    QTest::mouseClick(f.Panel2, Qt::LeftButton);
    EXPECT_EQ(moduleState.secretClickState, 2);
    QTest::mouseClick(f.BB77, Qt::LeftButton);
    EXPECT_EQ(moduleState.secretClickState, 3);
    // A plain click comes with the double click and reaches Panel2 in state 3; it must leave the
    // state alone for the double click to make it 4.
    QTest::mouseDClick(f.Panel2, Qt::LeftButton);
    EXPECT_EQ(moduleState.secretClickState, 4);
    EXPECT_EQ(utf8(f.ListBox3->line(0)), utf8(w(dedicationText)));
}

} // namespace

#include "tests/window/WindowFixture.h"

#include "platform/system/Timer.h"

#include <QTest>

namespace {

// Enter and Esc press the button that the mode gives the role, wherever the focus is.
class DialogKeys : public WindowFixture {};

TEST_F(DialogKeys, InDateEntryEnterAppliesTheDateAndEscClosesTheBoxes) {
    writeReminders({reminderLine(12, 4, "Zubár")});
    TForm1& f = start();
    f.BB3->click();
    ASSERT_FALSE(f.ComboBox1->isHidden());
    f.ComboBox1->setFocus();
    f.ComboBox1->lineEdit()->selectAll();
    QTest::keyClicks(f.ComboBox1->lineEdit(), "12");
    QTest::keyClick(f.ComboBox1->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(f.Panel2->caption(), "12.4.2004");
    EXPECT_EQ(f.ListBox1->lineCount(), 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.Edit1->isHidden()); // Enter did not open a new reminder either

    QTest::keyClick(f.ComboBox1->lineEdit(), Qt::Key_Escape);
    EXPECT_TRUE(f.ComboBox1->isHidden());
    EXPECT_EQ(moduleState.dateEntryMode, 0);
    EXPECT_TRUE(f.isVisible());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible()); // back in the normal mode, Esc is the exit button's again
}

TEST_F(DialogKeys, OnTheExitPanelEscAnswersNoAndEnterYes) {
    writeReminders({reminderLine(24, 12, "Vianoce")}); // nothing near: nothing shown
    TForm1& f = start();
    f.Timer1->tick();
    ASSERT_FALSE(f.P10->isHidden());
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(f.P10->isHidden());
    EXPECT_EQ(moduleState.remindersShown, 1);
    EXPECT_TRUE(f.isVisible());
    form_.reset();

    TForm1& g = start();
    g.Timer1->tick();
    g.setFocus(); // not on a button, so Enter goes to the default one
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_FALSE(g.isVisible());
}

} // namespace

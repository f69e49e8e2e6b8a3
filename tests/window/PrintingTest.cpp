/*
 * Drives the print commands of the window through their menus and checks the text and indents left
 * in RichEdit1, the page count in Label14, and the PDF or error report that follows. A test sets
 * the print dialog's answer first and then chooses a menu item, since the dialog is answered
 * within that call. Expected texts are built as Printed lines by section() and joined(), and
 * preview() reads the box into the same type, so the two compare directly. The tests of a print
 * module that cannot be loaded stand on WindowFixture itself, without the linked module and the
 * answered dialogs that Printing holds.
 */
#include "tests/window/WindowFixture.h"

#include "data/Text.h"
#include "platform/controls/PopupMenu.h"
#include "platform/printer/Printer.h"
#include "tests/support/AnsweredMenus.h"
#include "tests/support/AnsweredPrintDialogs.h"
#include "tests/support/LinkedPrintModule.h"
#include "tests/support/PdfText.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

// A printed line: its text and whether it stands in as a list line does.
struct Printed {
    // In UTF-8 and without the indent, which is kept apart in the flag below.
    std::string text;
    bool indented;
    // Compares the flag as well, so the right text at the wrong indent fails a test.
    bool operator==(const Printed&) const = default;
};

// GoogleTest prints the values of a failed comparison through this operator. Four blanks stand for
// the indent, so that two lines differing in nothing else look different in the message.
std::ostream& operator<<(std::ostream& out, const Printed& line) {
    return out << (line.indented ? "    " : "") << line.text;
}

// Writes no reminders of its own: a test that needs some must write them before it calls start().
class Printing : public WindowFixture {
protected:
    // What the print commands put into RichEdit1, in UTF-8 with the indent of each line.
    std::vector<Printed> preview() const {
        std::vector<Printed> lines;
        const Lines texts = form_->RichEdit1->lines();
        for (int i = 0; i < static_cast<int>(texts.size()); ++i) {
            // An indent other than 0 or 10 fails the test with the line's index, but the line is
            // still recorded, as not indented. A function that returns a value cannot use the
            // ASSERT macros to stop there.
            const int indent = form_->RichEdit1->lineIndent(i);
            EXPECT_TRUE(indent == 0 || indent == 10) << "line " << i << " indent " << indent;
            lines.push_back({utf8(texts[static_cast<std::size_t>(i)]), indent == 10});
        }
        return lines;
    }

    // The heading stands at the margin and the lines below it are indented. With no lines the
    // heading remains alone: section("Zajtra", {}) is one printed line.
    static std::vector<Printed> section(const std::string& heading, const Lines& lines) {
        std::vector<Printed> printed{{heading, false}};
        for (const std::string& line : lines) {
            printed.push_back({line, true});
        }
        return printed;
    }

    // Puts the parts one after another in the order given, as a command for several lists prints
    // them, with no blank line between them.
    static std::vector<Printed> joined(std::initializer_list<std::vector<Printed>> parts) {
        std::vector<Printed> all;
        for (const auto& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    }

    // Runs a print command from its menu, as the user chooses it.
    void choose(platform::PopupMenu* menu, const char* item) { menu->chooseItem(item); }

    // The name may lead through a subfolder. Nothing is created here, so a folder that does not
    // exist makes a path that cannot be written.
    std::string pdfPath(const std::string& name = "job.pdf") const {
        return (dir_.path() / name).string();
    }

    // Declared before dialogs_, so it is constructed first and destroyed last.
    LinkedPrintModule module_;
    AnsweredPrintDialogs dialogs_;
};

// The first line of every expected printout here, and the title of the printed PDF.
const std::string date = "30.04.2004";

// Friday 30 April 2004: two reminders today, none tomorrow, three the day after, one later.
class PrintCommands : public Printing {
protected:
    // Runs before the test body, so the file is in place when the test calls start(). The lines
    // are deliberately not in list order: "Zubár" is written before "Účty za plyn", but the list
    // shows them the other way round.
    PrintCommands() {
        writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(30, 4, "Účty za plyn"),
                        reminderLine(2, 5, "Kino"), reminderLine(2, 5, "Ďatelina"),
                        reminderLine(2, 5, "Šťastie"), reminderLine(4, 5, "Výročie")});
    }
    // The expected lines carry the weekday and stand in the order of the lists, in which Ď comes
    // before K and Š after it.
    const Lines today{dayLine(30, 4, "Účty za plyn", "Piatok"), dayLine(30, 4, "Zubár", "Piatok")};
    const Lines dayAfter{dayLine(2, 5, "Ďatelina", "Nedeľa"), dayLine(2, 5, "Kino", "Nedeľa"),
                         dayLine(2, 5, "Šťastie", "Nedeľa")};
    // Three days after the start date is past the day lists, so 4 May falls to the others.
    const Lines others{dayLine(4, 5, "Výročie", "Utorok")};
};

TEST_F(PrintCommands, EachCommandPrintsTheDateLineAndItsSections) {
    TForm1& f = start();
    // The dialog is answered with a refusal. The preview is filled before the dialog asks, so its
    // text can be checked without printing anything.
    dialogs_.confirm = false;
    // Taken from the master list after start-up, because "Všetko" prints the lines in that list's
    // own order and form.
    const Lines master = [&] {
        Lines lines;
        for (const std::string& line : f.ListBox5->lines().toVector()) {
            lines.push_back(utf8(line));
        }
        return lines;
    }();
    // Guards the "Vetko1" case: were the master list empty, that case would compare little more
    // than headings.
    ASSERT_EQ(master.size(), 6u);
    const std::vector<Printed> dnes = section("Dnes", today);
    const std::vector<Printed> zajtra = section("Zajtra", {});
    const std::vector<Printed> pozajtra = section("Pozajtra", dayAfter);
    const std::vector<Printed> ostatne = section("Ostatné", others);
    const std::vector<Printed> dateLine{{date, false}};
    const struct {
        platform::PopupMenu* menu;
        const char* item;
        std::vector<Printed> lines;
    } cases[] = {
        {f.PopupMenu1, "D", joined({dateLine, dnes})},
        {f.PopupMenu1, "Z", joined({dateLine, zajtra})},
        {f.PopupMenu1, "P", joined({dateLine, pozajtra})},
        {f.PopupMenu1, "Ostatn1", joined({dateLine, ostatne})},
        // date, "Dnes", 2 lines, "Zajtra", "Pozajtra", 3 lines: 9 lines
        {f.PopupMenu1, "DZPO1", joined({dateLine, dnes, zajtra, pozajtra})},
        {f.PopupMenu1, "DZPO3", joined({dateLine, dnes, zajtra, pozajtra, ostatne})},
        {f.PopupMenu1, "Vetko1", joined({dateLine, section("Všetko", master)})},
        {f.PopupMenu3, "VytlaitotooknoD1", joined({dateLine, dnes})},
        {f.PopupMenu4, "VytlaitotooknoZ1", joined({dateLine, zajtra})},
        {f.PopupMenu5, "VytlaitotooknoP1", joined({dateLine, pozajtra})},
        {f.PopupMenu6, "VytlaitotooknoO1", joined({dateLine, ostatne})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        choose(c.menu, c.item);
        EXPECT_EQ(preview(), c.lines);
        // The longest case is "DZPO3" with 11 lines: the date, 3 for today, 1 for tomorrow, 4 for
        // the day after and 2 for the others. That is far below a full page.
        EXPECT_EQ(f.Label14->caption(), "1");
    }
    // One question for each of the 11 cases: a cancelled command must not ask again, and none may
    // skip the dialog.
    EXPECT_EQ(dialogs_.printAsked, static_cast<int>(std::size(cases)));
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(PrintCommands, ThePreviewAndPageCountShowOnlyWhileTheDialogIsOpen) {
    TForm1& f = start();
    // The results start as false and empty, so if the callback below is not run, the expectations
    // after the command fail.
    bool previewShown = false;
    bool countShown = false;
    std::string count;
    std::string countCaption;
    dialogs_.confirm = false;
    // Runs inside chooseItem(), while the dialog is open. It writes to the locals above, which
    // must therefore outlive the command.
    dialogs_.whileOpen = [&] {
        previewShown = f.RichEdit1->isVisible();
        countShown = f.Panel15->isVisible() && f.Label13->isVisible() && f.Label14->isVisible();
        count = f.Label14->caption();
        countCaption = utf8(f.Label13->caption());
    };
    f.PopupMenu1->chooseItem("DZPO3");

    EXPECT_TRUE(previewShown);
    EXPECT_TRUE(countShown);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(countCaption, "Počet strán A4");
    // Cancelled: nothing printed, the lists are back in view.
    EXPECT_FALSE(f.RichEdit1->isVisible());
    EXPECT_FALSE(f.Panel15->isVisible());
    for (platform::ListBox* list : f.dayLists()) {
        EXPECT_TRUE(list->isVisible());
    }
    EXPECT_FALSE(std::filesystem::exists(pdfPath()));
    // The text stays in the hidden box until the next command.
    EXPECT_EQ(preview().size(), 11u);
}

TEST_F(PrintCommands, ThePreviewIsWhiteOnTheFormsDarkBlue) {
    TForm1& f = start();
    dialogs_.confirm = false;
    f.PopupMenu1->chooseItem("D");
    EXPECT_EQ(f.RichEdit1->fontColor(), platform::colors::white);
    EXPECT_EQ(f.RichEdit1->backgroundColor(), platform::Color{0x00366C});
    EXPECT_TRUE(f.RichEdit1->hasScrollBars());
}

TEST_F(PrintCommands, ThePrintButtonOpensThePrintMenuAtTheCursor) {
    TForm1& f = start();
    AnsweredMenus menus;
    // The menu is answered with this item as soon as it opens, so the click below runs the whole
    // print command.
    menus.answer = "DZPO3";
    dialogs_.confirm = false;
    QCursor::setPos(640, 170);
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(menus.timesOpened(*f.PopupMenu1), 1);
    // The position is read back from QCursor instead of repeating 640 and 170, so the check
    // follows the place where the cursor really is.
    EXPECT_EQ(menus.lastPosition, (std::pair<int, int>{QCursor::pos().x(), QCursor::pos().y()}));
    EXPECT_EQ(dialogs_.printAsked, 1);
    EXPECT_EQ(preview().size(), 11u);

    // The same menu is the button's context menu.
    menus.answer = "D";
    // The event carries the point both in the button and on the screen. The menu is expected at
    // the screen position, not at 5, 5.
    const QPoint at = f.BitBtn2->mapToGlobal(QPoint(5, 5));
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(5, 5), at);
    QApplication::sendEvent(f.BitBtn2, &rightClick);
    EXPECT_EQ(menus.timesOpened(*f.PopupMenu1), 2);
    EXPECT_EQ(menus.lastPosition, (std::pair<int, int>{at.x(), at.y()}));
    // The date, the heading and today's two reminders.
    EXPECT_EQ(preview().size(), 4u);

    // The set-up button asks the set-up dialog, never the print dialog.
    QTest::mouseClick(f.BitBtn3, Qt::LeftButton);
    EXPECT_EQ(dialogs_.setUpAsked, 1);
    // Still the two questions from the two menu choices above.
    EXPECT_EQ(dialogs_.printAsked, 2);
}

TEST_F(Printing, EmptyListsPrintTheirHeadingsAlone) {
    TForm1& f = start();
    dialogs_.confirm = false;
    f.PopupMenu1->chooseItem("D");
    EXPECT_EQ(preview(), (std::vector<Printed>{{date, false}, {"Dnes", false}}));
    EXPECT_EQ(f.Label14->caption(), "1");
    f.PopupMenu1->chooseItem("Vetko1");
    EXPECT_EQ(preview(), (std::vector<Printed>{{date, false}, {"Všetko", false}}));
    EXPECT_EQ(f.Label14->caption(), "1");
}

// The others list as the month view filled it prints under "Ostatné".
TEST_F(Printing, TheOthersListPrintsWhatTheMonthViewPutThere) {
    // The April reminder is not of the chosen month and must be missing from the list and from the
    // print.
    writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(5, 12, "Mikuláš"),
                    reminderLine(24, 12, "Štedrý deň")});
    TForm1& f = start();
    f.BB13MouseMove();
    f.BB3->click();
    f.M->click();
    f.ComboBox2->setCaption("12");
    f.BB5->click();
    const Lines month = utf8Lines(*f.ListBox4);
    // Without this check, an empty list would make the comparison below pass with a bare heading.
    ASSERT_EQ(month.size(), 2u);
    dialogs_.confirm = false;
    f.PopupMenu6->chooseItem("VytlaitotooknoO1");
    EXPECT_EQ(preview(), joined({{{date, false}}, section("Ostatné", month)}));
}

// Search results in the others list print under "Ostatné" too, as the list shows them.
TEST_F(Printing, TheOthersListPrintsTheSearchResults) {
    writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(4, 5, "Čerňík Ján"),
                    reminderLine(20, 6, "cernikova ulica")});
    TForm1& f = startWithButtons();
    f.BB14->click();
    // Typed without accents and in lower case, it must find "Čerňík", and also "cernikova", where
    // it is just part of a word.
    f.Edit2->setCaption(w("cernik"));
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    const Lines found = utf8Lines(*f.ListBox4);
    ASSERT_EQ(found,
              (Lines{reminderLine(4, 5, "Čerňík Ján"), reminderLine(20, 6, "cernikova ulica")}));
    dialogs_.confirm = false;
    f.PopupMenu6->chooseItem("VytlaitotooknoO1");
    EXPECT_EQ(preview(), joined({{{date, false}}, section("Ostatné", found)}));
    // The search is still open, its results in the list.
    EXPECT_EQ(utf8Lines(*f.ListBox4), found);
    EXPECT_TRUE(f.Edit2->isVisible());
}

// 74 lines fill one A4 page, the 75th starts a second, in the count shown and on paper.
TEST_F(Printing, SeventyFourLinesFillOnePage) {
    // The date line and the heading count too: 72 reminders make 74 lines for today, and 73 make
    // 75 for tomorrow.
    std::vector<std::string> reminders;
    for (int i = 0; i < 72; ++i) {
        // Starting at 100 keeps the numbers at three digits, so sorting them as text leaves them
        // in numeric order.
        reminders.push_back(reminderLine(30, 4, "Dnes " + std::to_string(100 + i)));
    }
    for (int i = 0; i < 73; ++i) {
        reminders.push_back(reminderLine(1, 5, "Zajtra " + std::to_string(100 + i)));
    }
    writeReminders(reminders);
    TForm1& f = start();
    ASSERT_EQ(f.ListBox1->lineCount(), 72);
    ASSERT_EQ(f.ListBox2->lineCount(), 73);
    const struct {
        const char* item;
        int lines;
        const char* count;
        int pages;
    } cases[] = {{"D", 74, "1", 1}, {"Z", 75, "2", 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        // The dialog is not told to refuse here, so the job is really printed, into a file of its
        // own for each case.
        dialogs_.outputFile = pdfPath(std::string(c.item) + ".pdf");
        std::string count;
        // The count is read while the dialog is open, which is when the user sees it.
        dialogs_.whileOpen = [&] { count = f.Label14->caption(); };
        f.PopupMenu1->chooseItem(c.item);
        EXPECT_EQ(static_cast<int>(preview().size()), c.lines);
        EXPECT_EQ(count, c.count);
        const PdfDocument pdf = readPdf(dialogs_.outputFile);
        EXPECT_EQ(pdf.pages, c.pages);
        // Has to stop the test on a mismatch, because back() below needs at least one line.
        ASSERT_EQ(static_cast<int>(pdf.lines.size()), c.lines);
        EXPECT_EQ(pdf.lines.back().page, c.pages);
        EXPECT_EQ(singleBlanks(pdf.lines.back().text), singleBlanks(preview().back().text));
    }
    EXPECT_TRUE(messages_.texts.empty());
}

TEST_F(PrintCommands, APrintedPdfHoldsEveryLineInOrderIndentedAndTitled) {
    TForm1& f = start();
    dialogs_.outputFile = pdfPath();
    f.PopupMenu1->chooseItem("DZPO3");
    // The message after << is evaluated only when the check fails, and then there is a first text
    // to show.
    ASSERT_TRUE(messages_.texts.empty()) << messages_.texts.front();

    const PdfDocument pdf = readPdf(dialogs_.outputFile);
    EXPECT_EQ(pdf.title, date);
    EXPECT_EQ(pdf.pages, 1);
    const std::vector<Printed> expected = preview();
    // The loop below indexes both lists with one counter, so a difference in length must end the
    // test here.
    ASSERT_EQ(pdf.lines.size(), expected.size());
    // The first line is the date, which is not indented. Measuring from it keeps the check
    // independent of the page margin.
    const double margin = pdf.lines.front().left;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(pdf.lines[i].text, singleBlanks(expected[i].text));
        // Headings at the margin, list lines 10 points in.
        EXPECT_NEAR(pdf.lines[i].left - margin, expected[i].indented ? 10.0 : 0.0, 0.5);
    }
    // The text was printed in 10 points, and the box keeps that size for later commands.
    EXPECT_DOUBLE_EQ(f.RichEdit1->fontPoints(), 10.0);
    EXPECT_FALSE(f.RichEdit1->isVisible());
    EXPECT_FALSE(f.Panel15->isVisible());
}

// A print that fails says why in the general error report and leaves the lists in view.
TEST_F(PrintCommands, AFailedPrintIsReportedAndUncoversTheLists) {
    TForm1& f = start();
    // The path of the file itself. Its folder does not exist, so the file cannot be opened for
    // writing.
    const std::string missingFolder = pdfPath("no such folder/job.pdf");
    const struct {
        const char* what;
        std::string printerName;
        std::string outputFile;
        std::string message;
    } cases[] = {
        {"a file that cannot be written", "", missingFolder,
         "Tlač sa nepodarila: do súboru „" + missingFolder + "“ sa nedá zapisovať."},
        {"neither printer nor file", "", "",
         "Tlač sa nepodarila: nie je vybraná tlačiareň ani súbor."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each case, so that the comparison below demands exactly one message, the one
        // of this case.
        messages_.texts.clear();
        dialogs_.printerName = c.printerName;
        dialogs_.outputFile = c.outputFile;
        f.PopupMenu1->chooseItem("DZPO3");
        EXPECT_EQ(messages_.texts, Lines{c.message});
        EXPECT_FALSE(f.RichEdit1->isVisible());
        EXPECT_FALSE(f.Panel15->isVisible());
        for (platform::ListBox* list : f.dayLists()) {
            EXPECT_TRUE(list->isVisible());
        }
    }
    // The failed print must not have created the folder and the file on its own.
    EXPECT_FALSE(std::filesystem::exists(missingFolder));
}

// Where the print module cannot be loaded, the print command and the printer set-up say so with
// the loader's reason, in the general error report; nothing is printed and the lists stay in
// view. The system's own dialogs are in place: they are the module's, and the first to load it.
class UnloadablePrintModule : public WindowFixture {};

TEST_F(UnloadablePrintModule, IsReportedByThePrintCommandAndTheSetUp) {
    // A file that exists but holds plain text, so the loader fails for another reason than with
    // the missing path.
    const std::filesystem::path notALibrary = dir_.path() / "libkvetolik-print.so";
    { std::ofstream(notALibrary) << "not a library\n"; }
    const std::filesystem::path missing = dir_.path() / "no such folder" / "libkvetolik-print.so";
    const struct {
        const char* what;
        std::filesystem::path file;
    } modules[] = {{"no file there", missing}, {"a file that is no library", notALibrary}};
    const struct {
        const char* what;
        void (*run)(TForm1&);
    } commands[] = {{"DZPO", [](TForm1& f) { f.PopupMenu1->chooseItem("DZPO3"); }},
                    {"printer set-up", [](TForm1& f) { f.BitBtn3->click(); }}};
    // One window goes through all four combinations, so a failed load must not keep the next
    // command from trying again and naming its own file.
    TForm1& f = start();
    for (const auto& module : modules) {
        // Lives for one round of the loop, so both commands run against the same module path.
        PrintModuleAt at({QString::fromStdString(module.file.string())});
        for (const auto& command : commands) {
            SCOPED_TRACE(std::string(module.what) + ", " + command.what);
            messages_.texts.clear();
            command.run(f);
            // Must stop the test when there is no message, since front() below would have nothing
            // to return.
            ASSERT_EQ(messages_.texts.size(), 1u);
            const std::string& message = messages_.texts.front();
            // Only the window's own words and the path are checked. The reason in the brackets
            // comes from the loader, and its wording depends on the system.
            EXPECT_TRUE(
                message.starts_with("Tlač nie je možná: modul tlače sa nepodarilo načítať ("))
                << message;
            EXPECT_NE(message.find(module.file.string()), std::string::npos) << message;
            EXPECT_FALSE(f.RichEdit1->isVisible());
            EXPECT_FALSE(f.Panel15->isVisible());
            for (platform::ListBox* list : f.dayLists()) {
                EXPECT_TRUE(list->isVisible());
            }
        }
    }
}

} // namespace

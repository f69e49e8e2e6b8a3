#include "tests/window/WindowFixture.h"

#include "data/Bootstrap.h"
#include "data/Text.h"
#include "platform/startup/DrawnPicture.h"
#include "platform/system/Timer.h"

#include <QDir>
#include <QDirIterator>
#include <QIcon>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace {

using Lines = std::vector<std::string>;

class Startup : public WindowFixture {};

// Nothing is written before the start, so both files must come from the program: an empty reminder
// file, and settings with both boxes checked.
TEST_F(Startup, FirstStartCreatesTheFilesAndShowsEmptyListsStayingOnTop) {
    TForm1& f = start();

    EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "DATA"));
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), "");
    EXPECT_EQ(dir_.read("DATA/NASTAV.ANO"), "1 1");
    EXPECT_TRUE(f.stayOnTop());
    EXPECT_TRUE(f.CheckBox1->isChecked());
    EXPECT_TRUE(f.CheckBox2->isChecked());
    // The cast gives the braced list one element type; ListBox5 is declared with another type than
    // the other four, and the type of the list could not be deduced without it.
    for (platform::ListBox* list : {f.ListBox1, f.ListBox2, f.ListBox3, f.ListBox4,
                                    static_cast<platform::ListBox*>(f.ListBox5)}) {
        EXPECT_EQ(list->lineCount(), 0) << list->objectName().toStdString();
    }
    EXPECT_EQ(moduleState.remindersShown, 0);
    EXPECT_EQ(moduleState.titleCursor, 0.0f);
    EXPECT_EQ(utf8(f.caption()), "Kvetolík v. 1.4w");
    EXPECT_EQ(f.width(), 686);
    EXPECT_EQ(f.height(), 295);
}

// The window system takes the icon at these sizes; the pictures drawn at build time must be
// what the vector picture gives at each of them, pixel for pixel.
TEST_F(Startup, TheWindowIconIsItsPictureAtTheSizesTheWindowSystemTakes) {
    TForm1& f = start();
    const QIcon icon = f.windowIcon();
    const QIcon picture(QStringLiteral(":/pictures/kvetolik.svg"));
    const QList<QSize> sizes{{16, 16}, {32, 32}, {64, 64}, {128, 128}};
    // The list must match exactly, order included: an extra size fails just as a missing one does.
    EXPECT_EQ(icon.availableSizes(), sizes);
    for (const QSize& size : sizes) {
        // The ratio 1.0 makes the size count in real pixels, whatever the scale of the screen.
        const QImage drawn = icon.pixmap(size, 1.0).toImage();
        EXPECT_EQ(drawn.size(), size);
        // QImage compares the format as well as the pixels, so both sides are brought to the same
        // one first.
        EXPECT_EQ(drawn.convertToFormat(QImage::Format_ARGB32),
                  picture.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32))
            << size.width();
    }
}

// The pictures drawn at build time stand in for their SVGs: each must be what the SVG draws in
// its box, pixel for pixel.
TEST_F(Startup, EachPictureDrawnAtBuildTimeIsWhatItsSvgDraws) {
    int drawn = 0;
    QDirIterator pictures(QStringLiteral(":/drawn"), QDir::Files, QDirIterator::Subdirectories);
    while (pictures.hasNext()) {
        const QString name = pictures.next().mid(QStringLiteral(":/drawn/").size());
        // The resource name carries the source and the box: "pictures/kvetolik.svg@16x16" splits
        // at "@" into the SVG's path and "16x16", which splits at "x" into width and height. The
        // two size checks stop the test before a name of another shape is used.
        const QStringList parts = name.split(u'@');
        ASSERT_EQ(parts.size(), 2) << name.toStdString();
        const QStringList box = parts.last().split(u'x');
        ASSERT_EQ(box.size(), 2) << name.toStdString();
        const QString svg = QStringLiteral(":/") + parts.first();
        const QSize size(box.first().toInt(), box.last().toInt());
        // Asks through the same lookup the program code offers, so a picture that is stored but
        // cannot be found by its SVG and size fails here.
        const std::optional<QPixmap> picture = platform::drawnPicture(svg, size);
        ASSERT_TRUE(picture) << name.toStdString();
        const QPixmap fromSvg = QIcon(svg).pixmap(size, 1.0);
        EXPECT_EQ(picture->size(), fromSvg.size()) << name.toStdString();
        EXPECT_EQ(picture->toImage().convertToFormat(QImage::Format_ARGB32),
                  fromSvg.toImage().convertToFormat(QImage::Format_ARGB32))
            << name.toStdString();
        ++drawn;
    }
    // With an empty folder the loop would check nothing and the test would pass; this makes at
    // least one picture necessary.
    EXPECT_GT(drawn, 0);
}

// The first number sets CheckBox1 and staying on top together, the second sets CheckBox2. Text
// that gives no numbers, such as "x" or an empty file, counts as "1 0", which differs from the "1
// 1" of a first start. Of several lines the first one decides, and the start writes back just the
// two numbers: "0 1\r\n1 1\r\n" becomes "0 1".
TEST_F(Startup, AppliesThePreferencesAndWritesTheirCanonicalText) {
    struct Case {
        const char* file;
        bool onTop;
        bool checkBox1;
        bool checkBox2;
        const char* written;
    };
    const Case cases[] = {
        {"1 1", true, true, true, "1 1"},
        {"0 0", false, false, false, "0 0"},
        {"0 1", false, false, true, "0 1"},
        {"1 0", true, true, false, "1 0"},
        {"x", true, true, false, "1 0"},
        {"", true, true, false, "1 0"},
        {"0 1\r\n1 1\r\n", false, false, true, "0 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        writeSettings(c.file);
        TForm1& f = start();
        EXPECT_EQ(f.stayOnTop(), c.onTop);
        EXPECT_EQ(f.CheckBox1->isChecked(), c.checkBox1);
        EXPECT_EQ(f.CheckBox2->isChecked(), c.checkBox2);
        EXPECT_EQ(dir_.read("DATA/NASTAV.ANO"), c.written);
        // Closes this case's window before the next case replaces the settings file.
        form_.reset();
    }
}

// Each click must reach the file at once, without closing the window. From the first start's "1 1"
// the clicks give "0 1", "0 0" and "1 0", so each box changes its own number and keeps the other.
TEST_F(Startup, TheCheckBoxesWriteThePreferencesAndSetTheWindowStyle) {
    TForm1& f = start();
    f.CheckBox1->click();
    EXPECT_FALSE(f.stayOnTop());
    EXPECT_EQ(dir_.read("DATA/NASTAV.ANO"), "0 1");
    f.CheckBox2->click();
    EXPECT_EQ(dir_.read("DATA/NASTAV.ANO"), "0 0");
    f.CheckBox1->click();
    EXPECT_TRUE(f.stayOnTop());
    EXPECT_EQ(dir_.read("DATA/NASTAV.ANO"), "1 0");
}

TEST_F(Startup, ShowsTheDateAndFillsTheDateBoxes) {
    // A leap day checks several things at once: the day box needs 29 lines, and leapYear must be
    // 1. The panel pads the month to "02", while the month box shows a plain "2".
    setToday(2004, 2, 29);
    TForm1& f = start();
    EXPECT_EQ(utf8(f.Panel4->caption()), "Nedeľa");
    EXPECT_EQ(f.Panel2->caption(), "29.02.2004");
    EXPECT_EQ(f.ComboBox1->lineCount(), 29);
    EXPECT_EQ(f.ComboBox1->caption(), "29");
    EXPECT_EQ(f.ComboBox2->lineCount(), 12);
    EXPECT_EQ(f.ComboBox2->line(0), "1");
    EXPECT_EQ(f.ComboBox2->line(11), "12");
    EXPECT_EQ(f.ComboBox2->caption(), "2");
    ASSERT_EQ(f.ComboBox3->lineCount(), 120);
    EXPECT_EQ(f.ComboBox3->line(0), "1980");
    EXPECT_EQ(f.ComboBox3->line(119), "2099");
    EXPECT_EQ(f.ComboBox3->caption(), "2004");
    EXPECT_EQ(moduleState.leapYear, 1);
    EXPECT_EQ(moduleState.viewDay, 29);
    EXPECT_EQ(moduleState.viewMonth, 2);
    EXPECT_EQ(moduleState.viewYear, 2004);
}

TEST_F(Startup, DayBoxFollowsTheLengthOfTheMonth) {
    struct Case {
        int year, month, day, days;
    };
    // The Februaries cover the leap year rule: 2003 is a common year, 2100 divides by 100 but not
    // by 400 and has 28 days, 2000 divides by 400 and has 29. April and December add the lengths
    // 30 and 31.
    for (const Case c : {Case{2003, 2, 10, 28}, Case{2100, 2, 1, 28}, Case{2000, 2, 1, 29},
                         Case{2004, 4, 30, 30}, Case{2004, 12, 31, 31}}) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month));
        setToday(c.year, c.month, c.day);
        TForm1& f = start();
        EXPECT_EQ(f.ComboBox1->lineCount(), c.days);
        form_.reset();
    }
}

// The year list ends at 2099. A later year is shown as the box's text but must not be added as a
// line.
TEST_F(Startup, AYearOutsideTheBoxesStaysAsTheYearText) {
    setToday(2150, 6, 1);
    TForm1& f = start();
    EXPECT_EQ(f.ComboBox3->caption(), "2150");
    for (int i = 0; i < f.ComboBox3->lineCount(); ++i) {
        ASSERT_NE(f.ComboBox3->line(i), "2150");
    }
}

TEST_F(Startup, AReminderForTodayIsShownAndArmsNoExit) {
    // One entry for each day from 29 April to 3 May, written out of order. Today and the next
    // three days fill ListBox1 to ListBox4; yesterday's "Banka" stays out of them and is counted
    // only among the five lines of ListBox5.
    writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama"),
                    reminderLine(2, 5, "Plyn"), reminderLine(3, 5, "Kino"),
                    reminderLine(29, 4, "Banka")});
    TForm1& f = start();
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(30, 4, "Zubár", "Piatok")});
    EXPECT_EQ(utf8Lines(*f.ListBox2), Lines{dayLine(1, 5, "Mama", "Sobota")});
    EXPECT_EQ(utf8Lines(*f.ListBox3), Lines{dayLine(2, 5, "Plyn", "Nedeľa")});
    EXPECT_EQ(utf8Lines(*f.ListBox4), Lines{dayLine(3, 5, "Kino", "Pondelok")});
    EXPECT_EQ(f.ListBox5->lineCount(), 5);
    EXPECT_EQ(moduleState.titleCursor, 1.0f);
    EXPECT_EQ(moduleState.remindersShown, 1);
}

// The four day lists, the entries behind their lines, and what a rebuild leaves beside them.
struct ShownLists {
    std::vector<std::string> lines[4];
    // Held in step with lines: tag i belongs to line i of the same list. Comparing them finds
    // lines that look right but lead to another entry.
    std::vector<platform::LineTag> tags[4];
    RecordVariables records;
    int monthKind = 0;
    int monthCarry = 0;
    int yearCarry = 0;
    int remindersShown = 0;

    std::size_t lineCount() const {
        return lines[0].size() + lines[1].size() + lines[2].size() + lines[3].size();
    }
    // Compares each member, and the records by their three fields. A member added to the struct
    // has to be added here and in shownLists too, or a difference in it goes unnoticed.
    bool operator==(const ShownLists& other) const {
        const auto same = [](const RecordVariables& a, const RecordVariables& b) {
            return a.recordDay == b.recordDay && a.recordMonth == b.recordMonth &&
                   a.recordText == b.recordText;
        };
        return std::equal(lines, lines + 4, other.lines) &&
               std::equal(tags, tags + 4, other.tags) && same(records, other.records) &&
               monthKind == other.monthKind && monthCarry == other.monthCarry &&
               yearCarry == other.yearCarry && remindersShown == other.remindersShown;
    }
};

// Copies everything out of the controls and moduleState, so the result still holds the earlier
// state after refillDayLists has changed them.
ShownLists shownLists(const TForm1& f) {
    ShownLists shown;
    const platform::ListBox* lists[] = {f.ListBox1, f.ListBox2, f.ListBox3, f.ListBox4};
    for (int list = 0; list < 4; ++list) {
        for (int i = 0; i < lists[list]->lineCount(); ++i) {
            shown.lines[list].emplace_back(lists[list]->line(i));
            shown.tags[list].push_back(lists[list]->tag(i));
        }
    }
    const auto& s = moduleState;
    shown.records = s.records;
    shown.monthKind = s.monthKind;
    shown.monthCarry = s.monthCarry;
    shown.yearCarry = s.yearCarry;
    shown.remindersShown = s.remindersShown;
    return shown;
}

// The start makes today's lists from the lines it has just read rather than reading the file
// again: they must be what a rebuild from the file shows, each line with the same entry behind
// it, whether the file was in order, was put in order, or could not be.
TEST_F(Startup, TheFirstListsAreWhatARebuildFromTheFileShows) {
    // Out of order on purpose, with two entries for today, a pair that differs only in the case of
    // a letter, and dates just outside the four days shown: 29 April and 5 May.
    const std::string week = w(" 30  4 Zubár\r\n 30  4 Auto\r\n  1  5 Mama\r\n  2  5 Plyn\r\n"
                               "  3  5 Kino\r\n  5  5 Banka\r\n  5  5 banka\r\n 29  4 Včera\r\n");
    const struct {
        const char* name;
        std::string bytes;
        bool readOnly;
    } cases[] = {
        {"in order", w(" 29  4 Včera\r\n 30  4 Auto\r\n 30  4 Zubár\r\n  1  5 Mama\r\n"), false},
        {"out of order, put in order", week, false},
        {"blank, unreadable and empty lines, bare line ends",
         "   \n\r\nx y\r\n  1  5 Mama\n\n 30  4 Zub\r 30  4 Zub\r\n  1  5\r\n", false},
        // In the file's order, yet not in the lists' order: dates written another way.
        {"dates written otherwise", " 30  4 Zub\r\n30  4 Auto\r\n  1  5 B\r\n 1  5 A\r\n", false},
        // Equal lines stand for entries of their own each; the entries are found by text.
        {"equal lines", " 30  4 Zub\r\n 30  4 Zub\r\n 30  4 zub\r\n", false},
        {"out of order in a file that may not be written", week, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves out just this case; GTEST_SKIP would end the whole test and mark it as skipped.
        if (c.readOnly && !permissionsApplyToThisUser()) {
            continue; // root writes any file; the unprivileged run has this case
        }
        dir_.write("DATA/PAMATAJ.ANO", c.bytes);
        // The permission is taken away after the file is written. This case stands last in the
        // table, because a case after it would have to write over a file that its owner may only
        // read.
        if (c.readOnly) {
            std::filesystem::permissions("DATA/PAMATAJ.ANO", std::filesystem::perms::owner_read);
        }
        TForm1& f = start();
        const ShownLists atStart = shownLists(f);
        // Two empty sets of lists would compare equal, so each case must show at least one line.
        EXPECT_GT(atStart.lineCount(), 0u);
        // The start has already filled the lists; this fills them a second time, and nothing in
        // the copy may differ.
        f.refillDayLists();
        EXPECT_TRUE(shownLists(f) == atStart);
        if (c.readOnly) {
            // The file keeps its order: its line i is not entry i, and the lines must say so.
            EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), c.bytes);
        }
    }
}

// The lists are made for the day the start begins on; when that day ends before the window is
// up, the window shows the new day's lists.
TEST_F(Startup, ADayThatEndsDuringTheStartGivesTheNewDaysLists) {
    writeReminders({reminderLine(30, 4, "Zubár"), reminderLine(1, 5, "Mama"),
                    reminderLine(2, 5, "Plyn"), reminderLine(3, 5, "Kino")});
    // Has to be set before start(), so that the date changes from 30 April to 1 May while the
    // start is under way.
    clock_.passMidnightAfter(1, {2004, 5, 1});
    TForm1& f = start();
    expectWindowShows({2004, 5, 1});
    // "Mama" would stand in ListBox2 if the lists were still those of 30 April; for the new day it
    // moves to ListBox1, and "Zubár" is no longer there.
    EXPECT_EQ(utf8Lines(*f.ListBox1), Lines{dayLine(1, 5, "Mama", "Sobota")});
    // The rebuild after the day has changed must agree too, so no line, tag or counter of the old
    // day may be left behind.
    const ShownLists atStart = shownLists(f);
    f.refillDayLists();
    EXPECT_TRUE(shownLists(f) == atStart);
}

// Holds the sort of a file out of order before it begins, until released, so that a test acts
// while it runs. Ten seconds on, it lets go by itself: a test that waited for it fails.
class HeldSort {
public:
    HeldSort() {
        StartSort::beforeSorting = [this] {
            std::unique_lock lock(mutex_);
            entered_ = true;
            changed_.wait_for(lock, std::chrono::seconds(10), [this] { return released_; });
            left_ = true;
            changed_.notify_all();
        };
    }
    ~HeldSort() {
        release();
        if (releaser_.joinable()) {
            releaser_.join();
        }
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !entered_ || left_; });
        StartSort::beforeSorting = nullptr;
    }
    void release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // From another thread, a little later: a handler on this one that waits for the sort then
    // gets to its end.
    void releaseSoon() {
        releaser_ = std::thread([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            release();
        });
    }
    bool released() {
        const std::lock_guard lock(mutex_);
        return released_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool released_ = false;
    bool left_ = false;
    std::thread releaser_;
};

// Out of order, with lines that sort equal, a line of yesterday, one far off, and one whose date is
// written otherwise, which sorts last in the file and equal to another in the Today list.
const char* const unsortedWeek =
    "30  4 auto\r\n 30  4 Zubár\r\n  5  5 banka\r\n 30  4 Auto\r\n  1  5 Mama\r\n"
    "  2  5 Plyn\r\n  3  5 Kino\r\n  5  5 Banka\r\n 29  4 Včera\r\n"
    " 12  9 Škola\r\n";
const Lines sortedWeek = {reminderLine(1, 5, "Mama"),   reminderLine(2, 5, "Plyn"),
                          reminderLine(3, 5, "Kino"),   reminderLine(5, 5, "banka"),
                          reminderLine(5, 5, "Banka"),  reminderLine(12, 9, "Škola"),
                          reminderLine(29, 4, "Včera"), reminderLine(30, 4, "Auto"),
                          reminderLine(30, 4, "Zubár"), "30  4 auto"};

std::string fileOf(const Lines& utf8Lines) {
    std::string bytes;
    for (const std::string& line : utf8Lines) {
        bytes += text::fromUtf8(line) + "\r\n";
    }
    return bytes;
}

// A file out of order is sorted and saved beside the shown window, whose lists are made from the
// lines as read meanwhile: the lines and the entries behind them are the sorted file's from the
// first paint, the tick goes on without waiting, and once the sort has ended nothing differs from
// what a rebuild over the sorted file shows.
TEST_F(Startup, TodaysListsShowBeforeTheSortEndsAsTheSortedFileGivesThem) {
    HeldSort held;
    dir_.write("DATA/PAMATAJ.ANO", w(unsortedWeek));
    TForm1& f = startBesideTheSort();
    const ShownLists beside = shownLists(f);
    EXPECT_EQ(utf8Lines(*f.ListBox1),
              (Lines{dayLine(30, 4, "Auto", "Piatok"), dayLine(30, 4, "auto", "Piatok"),
                     dayLine(30, 4, "Zubár", "Piatok")}));
    f.Timer1->tick();
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), w(unsortedWeek)) << "the tick waited for the sort";

    held.release();
    f.finishStart();
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), fileOf(sortedWeek));
    EXPECT_EQ(utf8Lines(*f.ListBox5), sortedWeek);
    const ShownLists finished = shownLists(f);
    for (int list = 0; list < 4; ++list) {
        EXPECT_EQ(finished.lines[list], beside.lines[list]) << list;
        EXPECT_EQ(finished.tags[list], beside.tags[list]) << list;
    }
    f.refillDayLists();
    EXPECT_TRUE(shownLists(f) == finished);
}

// The mouse only brings help and strips into view, which needs nothing of the sort: it is answered
// at once while the sort runs, and a file still being sorted is not taken for one without a
// reminder.
TEST_F(Startup, TheMouseIsAnsweredWhileTheSortRuns) {
    const char* const dayListsHelp = "Ľavé tlačidlo myši,   Dvojité kliknutie (na položku),   "
                                     "Pravé tlačidlo myši,   Delete,   Insert,   Esc";
    HeldSort held;
    dir_.write("DATA/PAMATAJ.ANO", w(unsortedWeek));
    TForm1& f = startBesideTheSort();
    QTest::mouseMove(f.ListBox1, QPoint(5, 5));
    EXPECT_EQ(utf8(f.Panel16->caption()), dayListsHelp);
    QTest::mouseMove(f.Label2, QPoint(5, 5)); // the banner gives way to the command buttons
    EXPECT_TRUE(f.Panel1->isHidden());
    QTest::mouseMove(&f, QPoint(587, 150)); // the window between the lists and the buttons
    EXPECT_EQ(utf8(f.Panel16->caption()), "");
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), w(unsortedWeek)) << "a mouse move waited for the sort";

    held.release();
    f.finishStart();
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), fileOf(sortedWeek));
    form_.reset();

    // Lines that are no reminders, out of order: the lists show nothing, and the status line
    // still does not ask for a first reminder, as the master list will hold these lines.
    HeldSort heldAgain;
    dir_.write("DATA/PAMATAJ.ANO", "zoznam\r\nakcie\r\n");
    TForm1& noReminders = startBesideTheSort();
    // Where nothing is shown the tick itself waits for the sort, to count down to the end.
    noReminders.Timer1->setEnabled(false);
    QTest::mouseMove(noReminders.ListBox1, QPoint(5, 5));
    QTest::mouseMove(&noReminders, QPoint(587, 150));
    EXPECT_EQ(utf8(noReminders.Panel16->caption()), "");
    heldAgain.release();
    noReminders.finishStart();
    EXPECT_EQ(noReminders.ListBox5->lineCount(), 2);
}

// Every command waits for the sort to end and then acts on the sorted list: a delete removes the
// entry behind the line, and the window's end leaves the file sorted.
TEST_F(Startup, ACommandGivenWhileTheSortRunsWaitsAndActsOnTheSortedList) {
    const auto deleteFirstOfToday = [this] {
        platform::ListBox& today = *form_->ListBox1;
        QTest::mouseClick(today.viewport(), Qt::LeftButton, {}, today.lineRect(0).center());
        QTest::keyClick(&today, Qt::Key_Delete);
    };
    Lines withoutAuto = sortedWeek;
    withoutAuto.erase(
        std::find(withoutAuto.begin(), withoutAuto.end(), reminderLine(30, 4, "Auto")));
    const struct {
        const char* name;
        std::function<void()> command;
        Lines after;
    } cases[] = {
        {"Delete in the Today list", deleteFirstOfToday, withoutAuto},
        {"the window's end", [this] { form_.reset(); }, sortedWeek},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldSort held;
        dir_.write("DATA/PAMATAJ.ANO", w(unsortedWeek));
        startBesideTheSort();
        ASSERT_EQ(dir_.read("DATA/PAMATAJ.ANO"), w(unsortedWeek));
        held.releaseSoon();
        c.command();
        EXPECT_TRUE(held.released());
        EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), fileOf(c.after));
        if (form_) {
            EXPECT_EQ(utf8Lines(*form_->ListBox5), c.after);
        }
        EXPECT_TRUE(messages_.texts.empty());
        form_.reset();
    }
}

// A sort that fails (the machine runs out of memory) lets no command act on a list it never made:
// each one says why instead, and the file stays as it was.
TEST_F(Startup, ASortThatFailsLetsNoCommandRun) {
    const std::string failure = text::fromUtf8("Súbor DATA/PAMATAJ.ANO sa nepodarilo prečítať.");
    StartSort::beforeSorting = [&failure] { throw StartupError(failure); };
    dir_.write("DATA/PAMATAJ.ANO", w(unsortedWeek));
    TForm1& f = startBesideTheSort();
    for (int command = 0; command < 2; ++command) {
        QTest::mouseClick(f.ListBox1->viewport(), Qt::LeftButton, {},
                          f.ListBox1->lineRect(0).center());
        QTest::keyClick(f.ListBox1, Qt::Key_Delete);
    }
    StartSort::beforeSorting = nullptr;
    EXPECT_EQ(f.ListBox1->lineCount(), 3);
    EXPECT_EQ(f.ListBox5->lineCount(), 0);
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), w(unsortedWeek));
    ASSERT_FALSE(messages_.texts.empty());
    for (const std::string& said : messages_.texts) {
        EXPECT_EQ(said, text::toUtf8(failure));
    }
    EXPECT_THROW(f.finishStart(), StartupError);
}

// While the sort runs, someone saves the file, or the file turns out not to be writable: the lists
// are then the file's as any rebuild reads them, and a change saved later reports the failure.
TEST_F(Startup, WhatTheSortMeetsAtItsSaveDecidesTheListsShownAfterIt) {
    const std::string added = w(unsortedWeek) + w(" 30  4 Banka\r\n");
    Lines addedSorted = sortedWeek;
    addedSorted.insert(addedSorted.end() - 2, reminderLine(30, 4, "Banka"));
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        std::string fileAfter;
        Lines master;
        Lines today;
    } cases[] = {
        {"someone saves the file",
         [&] { dir_.write("DATA/PAMATAJ.ANO", added); },
         fileOf(addedSorted),
         addedSorted,
         {dayLine(30, 4, "Auto", "Piatok"), dayLine(30, 4, "auto", "Piatok"),
          dayLine(30, 4, "Banka", "Piatok"), dayLine(30, 4, "Zubár", "Piatok")}},
        {"the file may not be written",
         [] {
             std::filesystem::permissions("DATA/PAMATAJ.ANO", std::filesystem::perms::owner_read);
         },
         w(unsortedWeek),
         sortedWeek,
         // In the file's order where lines sort equal, as it stays.
         {dayLine(30, 4, "auto", "Piatok"), dayLine(30, 4, "Auto", "Piatok"),
          dayLine(30, 4, "Zubár", "Piatok")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeldSort held;
        dir_.write("DATA/PAMATAJ.ANO", w(unsortedWeek));
        TForm1& f = startBesideTheSort();
        c.meanwhile();
        held.release();
        f.finishStart();
        EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), c.fileAfter);
        EXPECT_EQ(utf8Lines(*f.ListBox5), c.master);
        EXPECT_EQ(utf8Lines(*f.ListBox1), c.today);
        const ShownLists finished = shownLists(f);
        f.refillDayLists();
        EXPECT_TRUE(shownLists(f) == finished);
        EXPECT_TRUE(messages_.texts.empty());

        QTest::mouseClick(f.ListBox1->viewport(), Qt::LeftButton, {},
                          f.ListBox1->lineRect(0).center());
        QTest::keyClick(f.ListBox1, Qt::Key_Delete);
        const bool writable = c.fileAfter != w(unsortedWeek);
        EXPECT_EQ(messages_.texts.size(), writable ? 0u : 1u);
        if (!writable) {
            EXPECT_NE(messages_.texts[0].find("PAMATAJ.ANO"), std::string::npos);
            EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), w(unsortedWeek));
        }
        messages_.texts.clear();
        form_.reset();
        std::filesystem::permissions("DATA/PAMATAJ.ANO", std::filesystem::perms::owner_all);
    }
}

TEST_F(Startup, LoadsSortsAndCleansTheMasterList) {
    writeReminders({reminderLine(15, 3, "Škola"), "", reminderLine(5, 3, "čaj"), "   ",
                    reminderLine(5, 3, "Auto"), reminderLine(5, 3, "chata")});
    TForm1& f = start();
    // The empty line is gone, but the line of three spaces is kept and comes first. Days sort as
    // numbers, 5 before 15. Within a day the order is the Slovak one, where "ch" follows "h":
    // "čaj" stands before "chata", although by its bytes "chata" would come first.
    const Lines expected = {"   ", reminderLine(5, 3, "Auto"), reminderLine(5, 3, "čaj"),
                            reminderLine(5, 3, "chata"), reminderLine(15, 3, "Škola")};
    EXPECT_EQ(utf8Lines(*f.ListBox5), expected);
    std::string file;
    for (const auto& line : expected) {
        // The file must hold the same lines in the same order as the list, each ended by CR LF,
        // the last one included.
        file += w(line) + "\r\n";
    }
    EXPECT_EQ(dir_.read("DATA/PAMATAJ.ANO"), file);
}

TEST_F(Startup, EveryByteOfAReminderSurvivesTheControls) {
    // Bytes 0x80 to 0xFF, including the five that the code page leaves undefined.
    std::string text;
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        text += static_cast<char>(byte);
    }
    const std::string line = "  30  4 " + text.substr(0, 60);
    const std::string second = "  30  4 " + text.substr(60);
    dir_.write("DATA/PAMATAJ.ANO", line + "\r\n" + second + "\r\n");
    TForm1& f = start();
    ASSERT_EQ(f.ListBox5->lineCount(), 2);
    const Lines master = f.ListBox5->lines().toVector();
    EXPECT_TRUE((master == Lines{line, second}) || (master == Lines{second, line}));
    const std::string file = dir_.read("DATA/PAMATAJ.ANO");
    EXPECT_EQ(file, master[0] + "\r\n" + master[1] + "\r\n");
    ASSERT_EQ(f.ListBox1->lineCount(), 2);
    for (const auto& shown : f.ListBox1->lines()) {
        EXPECT_TRUE(shown.find(text.substr(0, 60)) != std::string::npos ||
                    shown.find(text.substr(60)) != std::string::npos);
    }
}

TEST_F(Startup, AReminderFileThatCannotBeReadStopsTheStartWithItsPath) {
    // A directory where the file should be: it can be neither read nor created.
    std::filesystem::create_directories(dir_.path() / "DATA" / "PAMATAJ.ANO" / "inside");
    try {
        // The start has to throw. If it returns, FAIL ends the test at once, and the check below
        // the try block is not reached.
        start();
        FAIL() << "the window started over an unreadable reminder file";
    } catch (const StartupError& error) {
        // The file name is plain ASCII, so it can be searched for in the message without
        // converting the text first.
        EXPECT_NE(std::string(error.what()).find("PAMATAJ.ANO"), std::string::npos) << error.what();
    }
    // The refused start must leave what it found: the folder and its content are still there, not
    // replaced by a new file.
    EXPECT_TRUE(std::filesystem::is_directory(dir_.path() / "DATA" / "PAMATAJ.ANO" / "inside"));
}

TEST_F(Startup, EnterAndEscPressTheExitButtonAndCloseTheWindow) {
    // The first key closes the window, so each key gets a window of its own.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        TForm1& f = start();
        ASSERT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.BB);
        // The key is sent to the form and not to BB, so the test also covers the way from the
        // window to its exit button.
        QTest::keyClick(&f, key);
        EXPECT_FALSE(f.isVisible()) << key;
        form_.reset();
    }
}

} // namespace

namespace {

TEST_F(Startup, OnlyTheUsersEditsOfTheDateBoxesRunTheirHandlers) {
    TForm1& f = start();
    // Start-up filled the boxes by code: the day box still holds every day of April.
    EXPECT_EQ(f.ComboBox1->lineCount(), 30);
    // 3 is neither the start's date nor a value set below, so a handler that ran would show itself
    // by replacing it.
    moduleState.viewDay = 3;
    moduleState.viewMonth = 3;
    f.ComboBox1->setCaption("20");
    // February 2004 has 29 days. Had the month's handler run, the day box would no longer hold the
    // 30 lines checked below.
    f.ComboBox2->setCaption("2");
    EXPECT_EQ(moduleState.viewDay, 3);
    EXPECT_EQ(moduleState.viewMonth, 3);
    EXPECT_EQ(f.ComboBox1->lineCount(), 30);

    f.ComboBox1->show();
    // With the old text selected, the typed digits replace "20"; otherwise they would be added to
    // it. Typing goes through the line edit as a user's input does, so this time the handler runs
    // and viewDay follows.
    f.ComboBox1->lineEdit()->selectAll();
    QTest::keyClicks(f.ComboBox1->lineEdit(), "21");
    EXPECT_EQ(moduleState.viewDay, 21);
}

} // namespace

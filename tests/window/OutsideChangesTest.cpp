#include "tests/window/EditingFixture.h"

#include "platform/controls/CheckListBox.h"

#include "data/StringListFile.h"

#include <QTest>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// Today is Friday 30 April 2004: Today is 30.4., Tomorrow 1.5., the day after 2.5., Others 3.5.
// to 5.5.

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

// The reminder file as someone else writes it while the window runs: a hand edit, a sync tool.
class OutsideChanges : public Editing {
protected:
    const Lines loaded = {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"),
                          reminderLine(30, 4, "Zubár")};
    // Added at the end by hand, out of the window's order.
    const std::string handWritten = reminderLine(3, 5, "Ručne");

    // Who sees the change first: the window's watch of the file, or the save's own check.
    enum class Notice { watch, save };
    static const char* nameOf(Notice notice) {
        return notice == Notice::watch ? "noticed by the watch" : "found by the save's check";
    }

    // Writes the file as the user's editor does: a new file renamed over the old one.
    void writeByHand(const Lines& utf8Lines) {
        dir_.write("DATA/PAMATAJ.ANO.editor", fileOf(utf8Lines));
        fs::rename(dir_.path() / "DATA/PAMATAJ.ANO.editor", dir_.path() / "DATA/PAMATAJ.ANO");
    }
    // Until the master list holds the line; false when it does not come.
    bool masterListTakes(const TForm1& f, const std::string& utf8Line) {
        const std::string line = w(utf8Line);
        return QTest::qWaitFor(
            [&] {
                const Lines lines = f.ListBox5->lines().toVector();
                return std::find(lines.begin(), lines.end(), line) != lines.end();
            },
            5000);
    }
    // The file by hand, with the line that the change brings; the watch may see it first.
    void changeByHand(TForm1& f, const Lines& utf8Lines, const std::string& brought,
                      Notice notice) {
        writeByHand(utf8Lines);
        if (notice == Notice::watch) {
            ASSERT_TRUE(masterListTakes(f, brought)) << brought;
        }
    }

    static void markInReview(TForm1& f, std::string_view utf8Line) {
        const std::string line = text::fromUtf8(utf8Line);
        for (int index = 0; index < f.ListBox5->lineCount(); ++index) {
            if (f.ListBox5->line(index) == line) {
                f.ListBox5->setChecked(index, true);
            }
        }
        f.ListBox5ClickCheck();
    }
};

} // namespace

// Each kind of save opens before the hand edit and saves after it; the file then holds both.
TEST_F(OutsideChanges, EachKindOfSaveKeepsWhatWasWrittenByHandMeanwhile) {
    struct Kind {
        const char* what;
        std::function<void(TForm1&)> open;
        std::function<void(TForm1&)> save;
        Lines saved; // in the window's order
    };
    const std::vector<Kind> kinds = {
        {"a new reminder",
         [](TForm1& f) {
             f.BB7Click();
             f.ComboBox1->setCaption("4");
             f.ComboBox2->setCaption("5");
             f.Edit1->setCaption(text::fromUtf8("Kino"));
         },
         [](TForm1& f) { f.BB8->click(); },
         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"), handWritten,
          reminderLine(4, 5, "Kino"), reminderLine(30, 4, "Zubár")}},
        {"an edit",
         [](TForm1& f) { open(*f.ListBox2, "1.5.  Mama"); },
         [](TForm1& f) {
             ASSERT_TRUE(editOpen(f)) << "the change closed the edit";
             appendAndSave(f, ", kvety");
         },
         {reminderLine(1, 5, "Mama, kvety"), reminderLine(2, 5, "Plyn"), handWritten,
          reminderLine(30, 4, "Zubár")}},
        {"a delete",
         [](TForm1&) {},
         [](TForm1& f) { deleteWithKey(*f.ListBox3, "2.5.  Plyn"); },
         {reminderLine(1, 5, "Mama"), handWritten, reminderLine(30, 4, "Zubár")}},
        {"the deletions of review",
         [](TForm1& f) {
             f.BB11Click();
             markInReview(f, reminderLine(1, 5, "Mama"));
             f.B3Click();
         },
         [](TForm1& f) { f.BB12Click(); },
         {reminderLine(2, 5, "Plyn"), handWritten, reminderLine(30, 4, "Zubár")}},
    };
    for (const Notice notice : {Notice::watch, Notice::save}) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.what) + ", " + nameOf(notice));
            TForm1& f = startWith(loaded);
            kind.open(f);
            changeByHand(f,
                         {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"),
                          reminderLine(30, 4, "Zubár"), handWritten},
                         handWritten, notice);
            kind.save(f);
            EXPECT_EQ(reminderFile(), fileOf(kind.saved));
            EXPECT_EQ(utf8Lines(*f.ListBox5), kind.saved);
            EXPECT_TRUE(messages_.texts.empty());
            // The lists show the file: the hand-written line is among the others.
            EXPECT_GE(lineStartingWith(*f.ListBox4, "3.5.  Ručne"), 0);
            form_.reset();
            messages_.texts.clear();
        }
    }
}

TEST_F(OutsideChanges, AnEditOfALineChangedMeanwhileIsSavedBesideTheChangeAndTheUserIsTold) {
    for (const Notice notice : {Notice::watch, Notice::save}) {
        SCOPED_TRACE(nameOf(notice));
        TForm1& f = startWith(loaded);
        open(*f.ListBox2, "1.5.  Mama");
        changeByHand(
            f,
            {reminderLine(1, 5, "Mamka"), reminderLine(2, 5, "Plyn"), reminderLine(30, 4, "Zubár")},
            reminderLine(1, 5, "Mamka"), notice);
        ASSERT_TRUE(editOpen(f));
        appendAndSave(f, ", kvety");
        const Lines saved = {reminderLine(1, 5, "Mama, kvety"), reminderLine(1, 5, "Mamka"),
                             reminderLine(2, 5, "Plyn"), reminderLine(30, 4, "Zubár")};
        EXPECT_EQ(reminderFile(), fileOf(saved));
        EXPECT_TRUE(editClosed(f));
        ASSERT_EQ(messages_.texts.size(), 1u);
        EXPECT_NE(messages_.texts[0].find("ako nová pripomienka"), std::string::npos)
            << messages_.texts[0];
        form_.reset();
        messages_.texts.clear();
    }
}

// The lists still show the line when the delete comes; the file no longer has it.
TEST_F(OutsideChanges, ADeleteOfALineDeletedMeanwhileTakesNothingElse) {
    TForm1& f = startWith(loaded);
    const Lines byHand = {reminderLine(2, 5, "Plyn"), reminderLine(30, 4, "Zubár"), handWritten};
    writeByHand(byHand);
    deleteWithKey(*f.ListBox2, "1.5.  Mama");
    EXPECT_EQ(messages_.texts, Lines{noReminderMessage});
    EXPECT_EQ(reminderFile(), fileOf(byHand));
    EXPECT_EQ(utf8Lines(*f.ListBox5),
              (Lines{reminderLine(2, 5, "Plyn"), handWritten, reminderLine(30, 4, "Zubár")}));
    EXPECT_TRUE(f.ListBox2->lines().empty());
}

// Editors write in place or through a new file renamed over the old one; a sync tool does it
// again and again. The watch keeps seeing each change.
TEST_F(OutsideChanges, TheWatchSeesEveryChangeWrittenInPlaceOrByRename) {
    TForm1& f = startWith(loaded);
    Lines file = loaded;
    for (int change = 1; change <= 4; ++change) {
        SCOPED_TRACE(change);
        file.push_back(reminderLine(3, 5, "Zmena " + std::to_string(change)));
        if (change % 2 == 0) {
            dir_.write("DATA/PAMATAJ.ANO", fileOf(file));
        } else {
            writeByHand(file);
        }
        EXPECT_TRUE(masterListTakes(f, file.back()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.ListBox4->lineCount() == change; }, 5000));
    }
    // Taking a change in writes nothing.
    EXPECT_EQ(reminderFile(), fileOf(file));
}

// Another program rewrites the file in place: it empties it, writes two fifths, pauses and
// writes the rest. The window never takes the half file, and a reminder saved during the pause
// waits for the writer and joins every one of its lines.
TEST_F(OutsideChanges, AFileRewrittenInPlaceIsTakenWholeAndASaveMeanwhileKeepsEveryLine) {
    Lines many;
    for (int day = 1; day <= 28; ++day) {
        for (int month = 5; month <= 12; ++month) {
            many.push_back(reminderLine(day, month, "Riadok"));
        }
    }
    TForm1& f = startWith(many);
    Lines rewritten = many;
    rewritten.push_back(handWritten);
    const std::string bytes = fileOf(rewritten);
    int paused[2];
    ASSERT_EQ(::pipe(paused), 0);
    const pid_t writer = ::fork();
    if (writer == 0) {
        const int fd = ::open("DATA/PAMATAJ.ANO", O_WRONLY | O_TRUNC);
        const std::size_t part = bytes.size() * 2 / 5;
        bool written = ::write(fd, bytes.data(), part) == static_cast<ssize_t>(part) &&
                       ::write(paused[1], "x", 1) == 1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        written = written && ::write(fd, bytes.data() + part, bytes.size() - part) ==
                                 static_cast<ssize_t>(bytes.size() - part);
        ::close(fd);
        _exit(written ? 0 : 1);
    }
    char signal = 0;
    ASSERT_EQ(::read(paused[0], &signal, 1), 1);
    // The watch sees the file change while it is half written.
    QTest::qWait(400);
    EXPECT_EQ(f.ListBox5->lineCount(), static_cast<int>(many.size()));

    f.BB7Click();
    f.ComboBox1->setCaption("4");
    f.ComboBox2->setCaption("5");
    f.Edit1->setCaption(text::fromUtf8("Kino"));
    f.BB8->click();
    int status = 0;
    ::waitpid(writer, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_TRUE(messages_.texts.empty());
    Lines utf8Expected = rewritten;
    utf8Expected.push_back(reminderLine(4, 5, "Kino"));
    Lines expected = splitLines(fileOf(utf8Expected));
    std::sort(expected.begin(), expected.end());
    Lines saved = splitLines(reminderFile());
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, expected);
    EXPECT_EQ(reminderFile(), fileOf(utf8Lines(*f.ListBox5)));
}

TEST_F(OutsideChanges, OpenModesGoOnAcrossAChange) {
    struct Mode {
        const char* what;
        std::function<void(TForm1&)> open;
        std::function<void(TForm1&)> check;
    };
    const std::vector<Mode> modes = {
        {"a search lists what the change brought",
         [](TForm1& f) {
             f.BB14Click();
             f.Edit2->setCaption("n");
             f.RunSearch();
         },
         [this](const TForm1& f) {
             EXPECT_EQ(utf8Lines(*f.ListBox4), (Lines{reminderLine(2, 5, "Plyn"), handWritten}));
             EXPECT_EQ(f.Panel13->caption(), "2");
             EXPECT_EQ(moduleState.searchState, SearchState::shown);
         }},
        {"a month lists the change's lines of that month",
         [](TForm1& f) {
             f.BB13MouseMove();
             f.BB3->click();
             f.M->click();
             f.ComboBox2->setCaption("5");
             f.BB5->click();
         },
         [this](const TForm1& f) {
             EXPECT_EQ(utf8Lines(*f.ListBox4), (Lines{"1.5.  Mama", "2.5.  Plyn", "3.5.  Ručne"}));
             EXPECT_EQ(moduleState.monthViewMode, 1);
         }},
        {"review keeps its marks and counts the change's lines",
         [](TForm1& f) {
             f.BB11Click();
             markInReview(f, reminderLine(2, 5, "Plyn"));
         },
         [this](const TForm1& f) {
             EXPECT_EQ(checkedLines(*f.ListBox5), Lines{reminderLine(2, 5, "Plyn")});
             EXPECT_EQ(f.Panel9->caption(), "4");
             EXPECT_EQ(f.Panel10->caption(), "1");
             EXPECT_TRUE(f.B3->isEnabled());
         }},
        {"a new reminder keeps what is typed",
         [](TForm1& f) {
             f.BB7Click();
             f.Edit1->setCaption("Kino");
         },
         [](TForm1& f) {
             EXPECT_EQ(f.Edit1->caption(), "Kino");
             EXPECT_TRUE(f.BB8->isVisible());
         }},
    };
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.what);
        TForm1& f = startWith(loaded);
        mode.open(f);
        changeByHand(f,
                     {reminderLine(1, 5, "Mama"), reminderLine(2, 5, "Plyn"),
                      reminderLine(30, 4, "Zubár"), handWritten},
                     handWritten, Notice::watch);
        mode.check(f);
        form_.reset();
    }
}

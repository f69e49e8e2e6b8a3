// What the user waits for at each interaction with the real window over a large reminder file,
// on Qt's offscreen platform: the handler on the GUI thread with the events it leaves, for
// 100,000 and 1,000,000 reminders. Work the user does not wait for (typing the text, the
// state put back for the next round) is not timed. The CPU column is the GUI thread's own CPU
// time (the benchmark runs on it); Time is wall time, which adds the waits for the disk that a
// save's flush makes and whatever else the machine runs.

#include "bench/BenchWindow.h"
#include "bench/ReminderFiles.h"
#include "data/Paths.h"
#include "data/StringListFile.h"
#include "data/Text.h"
#include "platform/controls/CheckListBox.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/Edit.h"
#include "platform/system/Application.h"
#include "platform/system/Timer.h"
#include "tests/support/TempWorkDir.h"
#include "window/Kvetolik.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

void settle() {
    QApplication::processEvents();
}

// Ulož of a new reminder: the look at the file, the save, the rebuilt lists.
void AddReminder(benchmark::State& state) {
    BenchWindow window(static_cast<int>(state.range(0)));
    TForm1& f = window.form();
    f.BB7Click();
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.ComboBox1->setCaption("5");
        f.ComboBox2->setCaption("3");
        f.Edit1->setCaption("Nova " + std::to_string(++added));
        state.ResumeTiming();
        f.BB8Click();
        settle();
    }
}

// OK of an edit of a line in the middle of the master list.
void EditReminder(benchmark::State& state) {
    BenchWindow window(static_cast<int>(state.range(0)));
    TForm1& f = window.form();
    int edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.ListBox5->setSelectedIndex(f.ListBox5->lineCount() / 2);
        f.ListBox5DblClick();
        f.Edit2->setCaption("  7  7 Upravena " + std::to_string(++edits));
        state.ResumeTiming();
        f.BB5Click();
        settle();
    }
}

// The delete of one reminder of the middle of the master list.
void DeleteReminder(benchmark::State& state) {
    BenchWindow window(static_cast<int>(state.range(0)));
    TForm1& f = window.form();
    for (auto _ : state) {
        f.DeleteReminderOfLine(f.ListBox5->tag(f.ListBox5->lineCount() / 2));
        settle();
    }
}

// OK of the search for a word that is rarely there.
void Search(benchmark::State& state) {
    BenchWindow window(static_cast<int>(state.range(0)));
    TForm1& f = window.form();
    f.BB14Click();
    f.Edit2->setCaption(text::fromUtf8("cernik"));
    for (auto _ : state) {
        f.RunSearch();
        settle();
    }
}

// "Prezeraj a maž" to the first frame of its slide.
void EnterReview(benchmark::State& state) {
    BenchWindow window(static_cast<int>(state.range(0)));
    TForm1& f = window.form();
    for (auto _ : state) {
        f.BB11Click();
        f.Timer1->tick();
        settle();
        state.PauseTiming();
        f.BB12Click();
        settle();
        f.BB13MouseMove();
        state.ResumeTiming();
    }
}

// Leaving review with nothing deleted: the look at the file, the save, the lists back.
void LeaveReview(benchmark::State& state) {
    BenchWindow window(static_cast<int>(state.range(0)));
    TForm1& f = window.form();
    for (auto _ : state) {
        state.PauseTiming();
        f.BB11Click();
        settle();
        state.ResumeTiming();
        f.BB12Click();
        settle();
        state.PauseTiming();
        f.BB13MouseMove();
        state.ResumeTiming();
    }
}

// Every line marked ("Označ všetko") and deleted in review, brought back untimed.
void BulkDelete(benchmark::State& state) {
    BenchWindow window(static_cast<int>(state.range(0)));
    TForm1& f = window.form();
    f.BB11Click();
    for (auto _ : state) {
        f.B0Click();
        f.B3Click();
        settle();
        state.PauseTiming();
        f.B4Click();
        settle();
        state.ResumeTiming();
    }
}

// A whole-list save as every change makes it, after its look at the file.
void Save(benchmark::State& state) {
    BenchWindow window(static_cast<int>(state.range(0)));
    TForm1& f = window.form();
    for (auto _ : state) {
        f.reminderFileChanged();
        f.saveMasterList();
    }
}

// One line that someone else added to the file, taken into the master list and the lists.
void OutsideChange(benchmark::State& state) {
    BenchWindow window(static_cast<int>(state.range(0)));
    TForm1& f = window.form();
    const std::string file = joinLines(f.ListBox5->lines());
    int change = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(hostPath(reminderFilePath), std::ios::binary | std::ios::trunc)
            << file << "  3  5 Zmena " << ++change << "\r\n";
        state.ResumeTiming();
        f.reminderFileChanged();
        settle();
    }
}

#define INTERACTION(name)                                                                          \
    BENCHMARK(name)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5)

INTERACTION(AddReminder);
INTERACTION(EditReminder);
INTERACTION(DeleteReminder);
INTERACTION(Search);
INTERACTION(EnterReview);
INTERACTION(LeaveReview);
INTERACTION(BulkDelete);
INTERACTION(Save);
INTERACTION(OutsideChange);

} // namespace

BENCHMARK_MAIN();

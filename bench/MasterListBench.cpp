// The master list at scale, on Qt's offscreen platform: start-up's fill of the sorted check list
// that takes every line of the reminder file, the search's pass over it, and in the real window
// the search with its results, the way into review mode, a save, and a change that someone else
// made to the file taken in.

#include "bench/BenchWindow.h"
#include "bench/ReminderFiles.h"
#include "data/Collation.h"
#include "data/Paths.h"
#include "data/Search.h"
#include "data/StringListFile.h"
#include "data/Text.h"
#include "platform/controls/CheckListBox.h"
#include "platform/system/Application.h"
#include "platform/system/Timer.h"
#include "tests/support/TempWorkDir.h"
#include "window/Kvetolik.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int largeList = 100000;

void FillMasterList(benchmark::State& state) {
    startApplication();
    std::vector<std::string> lines = randomReminders(static_cast<int>(state.range(0)));
    sortLines(lines); // as the load hands them over
    for (auto _ : state) {
        // At start-up the list is new and empty; making and dropping it is not the fill.
        state.PauseTiming();
        auto list = std::make_unique<platform::CheckListBox>();
        list->setSorted(true);
        state.ResumeTiming();
        list->setLines(lines);
        benchmark::DoNotOptimize(list->lineCount());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(FillMasterList)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// What OK in search mode compares: every line of the master list, as its own bytes, against the
// folded query. A word that is rarely there makes every line be read to its end.
void SearchPass(benchmark::State& state, const char* typed) {
    startApplication();
    std::vector<std::string> lines = randomReminders(largeList);
    sortLines(lines);
    platform::CheckListBox list;
    list.setSorted(true);
    list.setLines(lines);
    const SearchQuery query(text::fromUtf8(typed));
    int found = 0;
    for (auto _ : state) {
        found = 0;
        list.forEachLine([&](int, std::string_view line) { found += query.foundIn(line) ? 1 : 0; });
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK_CAPTURE(SearchPass, word, "cernik")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SearchPass, twoLetters, "ko")->Unit(benchmark::kMillisecond);

// OK in search mode, all of it: the pass, the results in the others list, the marks, and the
// window painted with them.
void RunSearch(benchmark::State& state, const char* typed) {
    BenchWindow window(largeList);
    TForm1& f = window.form();
    f.BB14Click();
    f.Edit2->setCaption(text::fromUtf8(typed));
    for (auto _ : state) {
        f.RunSearch();
        QApplication::processEvents();
    }
    state.counters["found"] = moduleState.foundCount;
}
BENCHMARK_CAPTURE(RunSearch, word, "cernik")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RunSearch, twoLetters, "ko")->Unit(benchmark::kMillisecond);

// "Prezeraj a maž" up to the first painted frame of the slide, then each further tick of the
// slide with its frame.
void EnterReview(benchmark::State& state) {
    BenchWindow window(largeList);
    TForm1& f = window.form();
    for (auto _ : state) {
        f.BB11Click();
        f.Timer1->tick();
        QApplication::processEvents();
        state.PauseTiming();
        f.BB12Click();
        QApplication::processEvents();
        f.BB13MouseMove();
        state.ResumeTiming();
    }
}
BENCHMARK(EnterReview)->Unit(benchmark::kMillisecond);

void ReviewSlideTick(benchmark::State& state) {
    BenchWindow window(largeList);
    TForm1& f = window.form();
    f.BB11Click();
    unsigned ticks = 0;
    for (auto _ : state) {
        if (moduleState.reviewSlideActive == 0) {
            state.PauseTiming();
            f.BB12Click();
            f.BB13MouseMove();
            f.BB11Click();
            QApplication::processEvents();
            state.ResumeTiming();
        }
        f.Timer1->tick();
        QApplication::processEvents();
        ++ticks;
    }
    benchmark::DoNotOptimize(ticks);
}
BENCHMARK(ReviewSlideTick)->Unit(benchmark::kMillisecond);

// Marking every line and deleting them all, the heaviest that review's buttons do.
void MarkAllAndDelete(benchmark::State& state) {
    BenchWindow window(largeList);
    TForm1& f = window.form();
    f.BB11Click();
    for (auto _ : state) {
        f.B0Click();
        f.B3Click();
        QApplication::processEvents();
        state.PauseTiming();
        f.B4Click();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(MarkAllAndDelete)->Unit(benchmark::kMillisecond)->Iterations(3);

// A whole-list save as every change makes it, with its checks that the file is still what the
// window last wrote.
void SaveMasterList(benchmark::State& state) {
    BenchWindow window(largeList);
    TForm1& f = window.form();
    for (auto _ : state) {
        f.reminderFileChanged();
        f.saveMasterList();
    }
}
BENCHMARK(SaveMasterList)->Unit(benchmark::kMillisecond);

// One line added to the file by someone else, taken into the master list and the lists.
void TakeAnOutsideChange(benchmark::State& state) {
    BenchWindow window(largeList);
    TForm1& f = window.form();
    const std::string file = joinLines(f.ListBox5->lines());
    int change = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::ofstream(hostPath(reminderFilePath), std::ios::binary | std::ios::trunc)
            << file << "  3  5 Zmena " << ++change << "\r\n";
        state.ResumeTiming();
        f.reminderFileChanged();
        QApplication::processEvents();
    }
}
BENCHMARK(TakeAnOutsideChange)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

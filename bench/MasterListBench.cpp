// Start-up's fill of the master list: the sorted check list that takes every line of the
// reminder file, built as the window builds it, on Qt's offscreen platform.

#include "CheckListBox.h"
#include "Collation.h"
#include "ReminderFiles.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Controls need an application object; this one lives as long as the process.
void startApplication() {
    static int argc = 1;
    static char name[] = "kvetolik_list_bench";
    static char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        new QApplication(argc, argv);
    }
}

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

} // namespace

BENCHMARK_MAIN();

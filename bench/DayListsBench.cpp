// What a reminder file of up to 100,000 lines costs: the master list's sort, start-up's load
// and clean, and the rebuild of the day lists that every change of the view date runs, next to
// the floor for that rebuild, a bare read of the same file split into lines.

#include "bench/ReminderFiles.h"
#include "data/Bootstrap.h"
#include "data/Calendar.h"
#include "data/Collation.h"
#include "data/DayLists.h"
#include "data/Paths.h"
#include "data/ReminderStart.h"
#include "tests/support/TempWorkDir.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

void sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
}

void SortMasterList(benchmark::State& state) {
    const std::vector<std::string> lines = randomReminders(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> copy = lines;
        sortLines(copy);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SortMasterList)->Apply(sizes);

// Start-up's steps before the window fills its master list: read the file, drop its empty
// lines and find the lines in order by comparing neighbours, so that no key is made and the file
// is not written, with the base of the change tracking made beside. The file starts, and stays,
// in the program's order.
void LoadAndCleanReminderFile(benchmark::State& state) {
    TempWorkDir dir;
    writeReminderFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        SortedLines master = prepareReminderFile();
        benchmark::DoNotOptimize(master.lines.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadAndCleanReminderFile)->Apply(sizes);

// What the start's own thread does while the window builds its form: the load and clean above
// and today's lists from the lines just read.
void StartThreadWork(benchmark::State& state) {
    TempWorkDir dir;
    writeReminderFile(static_cast<int>(state.range(0)));
    const DayListView view{27, 3, 1, encodeDate(2004, 3, 27).value_or(0), 0};
    for (auto _ : state) {
        StartLoad load(view);
        StartData data = load.take();
        benchmark::DoNotOptimize(data.dayLists->today.lines.size());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(StartThreadWork)->Apply(sizes);

void RebuildDayLists(benchmark::State& state) {
    TempWorkDir dir;
    writeReminderFile(static_cast<int>(state.range(0)));
    const DayListView view{27, 3, 1, encodeDate(2004, 3, 27).value_or(0), 0};
    std::size_t shown = 0;
    const LineSink count = [&shown](const std::string&, std::size_t) { ++shown; };
    for (auto _ : state) {
        RecordVariables records;
        buildDayLists(view, {count, count, count, count}, records);
    }
    benchmark::DoNotOptimize(shown);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RebuildDayLists)->Apply(sizes);

// The floor of a rebuild: the same file read in one piece and its lines found, nothing else.
void ReadAndSplitFloor(benchmark::State& state) {
    TempWorkDir dir;
    writeReminderFile(static_cast<int>(state.range(0)));
    const std::filesystem::path file = hostPath(reminderFilePath);
    std::size_t lines = 0;
    for (auto _ : state) {
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"),
                                                                     std::fclose);
        if (!stream) {
            state.SkipWithError("the reminder file does not open");
            break;
        }
        std::string bytes(std::filesystem::file_size(file), '\0');
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), stream.get()));
        const char* at = bytes.data();
        const char* const end = at + bytes.size();
        while (const void* found = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
            at = static_cast<const char*>(found) + 1;
            ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ReadAndSplitFloor)->Apply(sizes);

} // namespace

BENCHMARK_MAIN();

// What a reminder file of some thousands of lines costs: the master list's sort at start-up
// and the rebuild of the day lists that every change of the view date runs.

#include "Calendar.h"
#include "Collation.h"
#include "DayLists.h"
#include "Paths.h"
#include "StringListFile.h"
#include "TempWorkDir.h"
#include "Text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string> reminders(int count) {
    const char* words[] = {"Zubár",  "Mama",       "Plyn", "Kino",  "Auto",      "Servis", "Banka",
                           "Meniny", "Narodeniny", "Účet", "Škola", "Čistiareň", "Chata"};
    std::mt19937 random(1);
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i) {
        char head[8];
        std::snprintf(head, sizeof head, "%3d%3d ", 1 + static_cast<int>(random() % 28),
                      1 + static_cast<int>(random() % 12));
        lines.push_back(head + text::fromUtf8(words[random() % 13]) + " " + std::to_string(i));
    }
    return lines;
}

void SortMasterList(benchmark::State& state) {
    const std::vector<std::string> lines = reminders(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<std::string> copy = lines;
        sortLines(copy);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SortMasterList)->Arg(1000)->Arg(10000);

void RebuildDayLists(benchmark::State& state) {
    TempWorkDir dir;
    std::filesystem::create_directory("DATA");
    std::vector<std::string> lines = reminders(static_cast<int>(state.range(0)));
    sortLines(lines);
    saveLines(reminderFilePath, lines);
    const DayListView view{27, 3, 1, encodeDate(2004, 3, 27).value_or(0), 0};
    std::size_t shown = 0;
    const LineSink count = [&shown](const std::string&) { ++shown; };
    for (auto _ : state) {
        RecordVariables records;
        buildDayLists(view, {count, count, count, count}, records);
    }
    benchmark::DoNotOptimize(shown);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(RebuildDayLists)->Arg(1000)->Arg(10000);

} // namespace

BENCHMARK_MAIN();

#include "data/ReminderStart.h"

#include "data/Collation.h"

#include <optional>
#include <utility>

namespace {

// A list collected in the order the lines were read takes the order the sort gives their file
// lines: by key, lines of equal keys in the order read.
void takeSortedFileOrder(CollectedDayList& list, const PackedLines& fileLines) {
    PackedLines lines;
    for (const std::size_t line : list.fileLines) {
        lines.push_back(fileLines[line]);
    }
    const std::vector<std::size_t> order = stableOrder(sortKeys(lines));
    if (order.empty()) {
        return;
    }
    list.lines = list.lines.permuted(order);
    std::vector<std::size_t> indices;
    indices.reserve(order.size());
    for (const std::size_t index : order) {
        indices.push_back(list.fileLines[index]);
    }
    list.fileLines = std::move(indices);
}

} // namespace

FirstDayLists firstDayLists(const DayListView& view, const PackedLines& fileLines,
                            FileOrder order) {
    FirstDayLists lists = collectFirstDayLists(view, fileLines);
    orderFirstDayLists(lists, fileLines, order);
    return lists;
}

FirstDayLists collectFirstDayLists(const DayListView& view, const PackedLines& fileLines) {
    FirstDayLists lists;
    lists.view = view;
    const auto into = [](CollectedDayList& list) {
        return [&list](const std::string& line, std::size_t fileLine) {
            list.lines.push_back(line);
            list.fileLines.push_back(fileLine);
        };
    };
    const DayListSinks sinks{into(lists.today), into(lists.tomorrow), into(lists.dayAfterTomorrow),
                             into(lists.others)};
    lists.outcome = buildDayLists(view, sinks, lists.records, fileLines);
    return lists;
}

void orderFirstDayLists(FirstDayLists& lists, const PackedLines& fileLines, FileOrder order) {
    // The lists are sorted ones: the order is found here rather than line by line on the
    // window's thread.
    for (CollectedDayList* list :
         {&lists.today, &lists.tomorrow, &lists.dayAfterTomorrow, &lists.others}) {
        if (order == FileOrder::asRead) {
            takeSortedFileOrder(*list, fileLines);
        }
        if (!linesInOrder(list->lines)) {
            list->sortedOrder = stableOrder(sortKeys(list->lines));
        }
    }
}

StartSort::StartSort(PreparedReminders read, std::function<void()> sorted)
    : result_{std::move(read), {}}, sorted_(std::move(sorted)), work_([this] {
          const auto tell = [this] {
              if (sorted_) {
                  sorted_();
              }
          };
          try {
              if (beforeSorting) {
                  beforeSorting();
              }
              sortReminderFile(result_.master);
              keepLastRecord(result_.records, result_.master.lines);
          } catch (...) {
              tell();
              throw;
          }
          tell();
      }) {}

StartSort::Sorted StartSort::take() {
    work_.wait();
    return std::move(result_);
}

StartLoad::StartLoad(const DayListView& view, std::function<void()> sorted)
    : view_(view), sorted_(std::move(sorted)), work_([this] {
          // Today's lines are collected from the lines as read while their order is checked;
          // lines that the conflict copies brought in are collected again.
          std::optional<FirstDayLists> collected;
          StartData data{readReminderFile([&](const PackedLines& lines) {
                             collected = collectFirstDayLists(view_, lines);
                         }),
                         {},
                         {}};
          const auto dayLists = [&](FileOrder order) {
              if (!collected || data.master.tookOtherLines) {
                  collected = collectFirstDayLists(view_, data.master.lines);
              }
              orderFirstDayLists(*collected, data.master.lines, order);
              return std::move(collected);
          };
          if (data.master.unsorted) {
              // Today's lists come from the lines as read; the sort has them next.
              data.dayLists = dayLists(FileOrder::asRead);
              data.sorting = std::make_unique<StartSort>(std::move(data.master), sorted_);
              data.master = PreparedReminders();
          } else if (data.master.fileHoldsLines) {
              data.dayLists = dayLists(FileOrder::program);
          }
          result_ = std::move(data);
      }) {}

StartData StartLoad::take() {
    // Until the wait returns, the worker may still be writing result_.
    work_.wait();
    StartData data = std::move(*result_);
    result_.reset();
    return data;
}

#include "data/ReminderStart.h"

#include "data/Collation.h"

#include <utility>

FirstDayLists firstDayLists(const DayListView& view, const PackedLines& fileLines) {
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
    // The lists are sorted ones: the order is found here rather than line by line on the
    // window's thread.
    for (CollectedDayList* list :
         {&lists.today, &lists.tomorrow, &lists.dayAfterTomorrow, &lists.others}) {
        if (!linesInOrder(list->lines)) {
            list->sortedOrder = stableOrder(sortKeys(list->lines));
        }
    }
    return lists;
}

StartLoad::StartLoad(const DayListView& view)
    : view_(view), work_([this] {
          StartData data{prepareReminderFile(), {}};
          if (data.master.fileHoldsLines) {
              data.dayLists = firstDayLists(view_, data.master.lines);
          }
          result_ = std::move(data);
      }) {}

StartData StartLoad::take() {
    work_.wait();
    StartData data = std::move(*result_);
    result_.reset();
    return data;
}

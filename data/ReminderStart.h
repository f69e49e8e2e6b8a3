#pragma once

// What the start does with the reminder file, on a thread of its own while the window builds its
// form: the master list with the base that the user's changes will be measured against, and the
// day lists of the view date, made from the master list's lines when the file holds just those.
// A file out of order is sorted and saved in order beside the window, which shows today's lists
// made from the lines as read meanwhile. Nothing here touches the window; it takes the results.

#include "data/Bootstrap.h"
#include "data/DayLists.h"
#include "data/PackedLines.h"
#include "data/SideWork.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Day-list lines as a rebuild makes them, each with the index of the file line it came from.
struct CollectedDayList {
    PackedLines lines;
    std::vector<std::size_t> fileLines;
    // The lines' indices in the program's order, lines that sort equal in theirs: where a sorted
    // list would put them, one by one as they come. Empty when they come in that order.
    std::vector<std::size_t> sortedOrder;
};

struct FirstDayLists {
    DayListView view;
    CollectedDayList today, tomorrow, dayAfterTomorrow, others;
    // The record variables as the rebuild leaves them.
    RecordVariables records;
    DayListOutcome outcome;
};

// In which order the file lines come: the program's, or as read from a file out of order, which
// the day lists take in the order that sorting the file gives them, as a rebuild over the sorted
// file meets them.
enum class FileOrder { program, asRead };

// The day lists of view over lines that are exactly the file's non-empty lines.
FirstDayLists firstDayLists(const DayListView& view, const PackedLines& fileLines,
                            FileOrder order = FileOrder::program);
// firstDayLists in two halves, so that the lines can be collected while the file's order is still
// being checked: the lines of each list in the order of the file, and then their order.
FirstDayLists collectFirstDayLists(const DayListView& view, const PackedLines& fileLines);
void orderFirstDayLists(FirstDayLists& lists, const PackedLines& fileLines, FileOrder order);

// The master list of a file read out of order, sorted and saved in order by sortReminderFile on
// a thread of its own.
class StartSort {
public:
    // sorted runs on the sort's thread once the sort has ended, however it ended.
    StartSort(PreparedReminders read, std::function<void()> sorted);

    struct Sorted {
        PreparedReminders master;
        // As a rebuild over the sorted file leaves them.
        RecordVariables records;
    };
    // Waits for the sort and gives what it made, or throws what it threw (StartupError when the
    // run cannot go on with the file). Once only.
    Sorted take();

    // Runs on the sort's thread before the sort begins: a test holds the sort there.
    static inline std::function<void()> beforeSorting;

private:
    Sorted result_;
    const std::function<void()> sorted_;
    // Last: the work starts once what it fills is there, and ends before that goes.
    SideWork work_;
};

struct StartData {
    // Empty while sorting runs: the lines read went there.
    PreparedReminders master;
    // Only when the file holds the master list's lines, or will once sorting has ended;
    // otherwise the file is read for them.
    std::optional<FirstDayLists> dayLists;
    // The sort of a file read out of order, still running.
    std::unique_ptr<StartSort> sorting;
};

class StartLoad {
public:
    // Starts the work for the lists of view; sorted goes to the sort of a file out of order.
    // Destroyed untaken (the form failed to build), it waits for the work.
    explicit StartLoad(const DayListView& view, std::function<void()> sorted = {});

    // Waits for the work and gives what it made, or throws what it threw (StartupError when the
    // start cannot go on with the file). Once only.
    StartData take();

private:
    const DayListView view_;
    const std::function<void()> sorted_;
    std::optional<StartData> result_;
    // Last: the work starts once what it fills is there, and ends before that goes.
    SideWork work_;
};

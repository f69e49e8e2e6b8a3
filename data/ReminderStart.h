#pragma once

// What the start does with the reminder file, on a thread of its own while the window builds its
// form: the master list with the base that the user's changes will be measured against, and the
// day lists of the view date, made from the master list's lines when the file holds just those.
// Nothing here touches the window; it takes the result once its form is built.

#include "data/Bootstrap.h"
#include "data/DayLists.h"
#include "data/PackedLines.h"
#include "data/SideWork.h"

#include <cstddef>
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

// The day lists of view over lines that are exactly the file's non-empty lines.
FirstDayLists firstDayLists(const DayListView& view, const PackedLines& fileLines);

struct StartData {
    PreparedReminders master;
    // Only when the file holds the master list's lines; otherwise the file is read for them.
    std::optional<FirstDayLists> dayLists;
};

class StartLoad {
public:
    // Starts the work for the lists of view. Destroyed untaken (the form failed to build), it
    // waits for the work.
    explicit StartLoad(const DayListView& view);

    // Waits for the work and gives what it made, or throws what it threw (StartupError when the
    // start cannot go on with the file). Once only.
    StartData take();

private:
    const DayListView view_;
    std::optional<StartData> result_;
    // Last: the work starts once what it fills is there, and ends before that goes.
    SideWork work_;
};

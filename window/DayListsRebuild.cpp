#include "window/Kvetolik.h"

#include "data/DayLists.h"
#include "data/EntryMatch.h"

#include <functional>
#include <numeric>
#include <optional>

DayListView TForm1::dayListView() const {
    const auto& s = moduleState;
    // The date on the screen, never what the date boxes hold until it is applied.
    const CalendarDate shown = s.shownDate();
    return {shown.day, shown.month, s.shownLeapYear(), s.viewDate, s.searchState};
}

void TForm1::takeDayListOutcome(const DayListOutcome& outcome) {
    auto& s = moduleState;
    // Any rebuild puts the hidden click sequence back to its start.
    s.secretClickState = SecretClick::idle;
    s.monthKind = outcome.monthKind;
    s.monthCarry = outcome.monthCarry;
    s.yearCarry = outcome.yearCarry;
    if (outcome.lineComposed) {
        s.remindersShown = Flag::on;
    }
}

void TForm1::RebuildDayLists(std::optional<PackedLines> given) {
    auto& s = moduleState;
    const PackedLines fileLines =
        given ? std::move(*given) : readRecordLines().value_or(PackedLines{});
    // Each shown line carries the tag of the master entry of its file line.
    const std::function<platform::LineTag(std::size_t)> tagOf = fileLineTags(fileLines);
    const auto add = [&tagOf](platform::ListBox* list) {
        return [&tagOf, list](const std::string& line, std::size_t fileLine) {
            list->addLine(line, tagOf(fileLine));
        };
    };
    const DayListSinks sinks{add(ListBox1), add(ListBox2), add(ListBox3), add(ListBox4)};
    takeDayListOutcome(buildDayLists(dayListView(), sinks, s.records, fileLines));
}

void TForm1::fillFirstDayLists(const std::optional<FirstDayLists>& first) {
    // Made for the date the start began on: past midnight since, they are not today's.
    if (!first || first->view != dayListView()) {
        RebuildDayLists();
        return;
    }
    // The file holds the master list's lines, or will once the start has sorted them: each line
    // carries the tag its entry gets.
    const auto fill = [](platform::ListBox* list, const CollectedDayList& lines) {
        const auto tagOf = [&](std::size_t i) { return startTag(lines.fileLines[i]); };
        if (!list->sorted() || list->lineCount() > 0) {
            for (std::size_t i = 0; i < lines.lines.size(); ++i) {
                list->addLine(lines.lines[i], tagOf(i));
            }
            return;
        }
        // Where adding them one by one would put them, found on the start's thread.
        std::vector<std::size_t> order = lines.sortedOrder;
        if (order.empty()) {
            order.resize(lines.lines.size());
            std::iota(order.begin(), order.end(), std::size_t{0});
        }
        std::vector<platform::LineTag> tags;
        tags.reserve(order.size());
        for (const std::size_t i : order) {
            tags.push_back(tagOf(i));
        }
        list->setSortedLines(
            {lines.sortedOrder.empty() ? lines.lines : lines.lines.permuted(lines.sortedOrder)},
            std::move(tags));
    };
    fill(ListBox1, first->today);
    fill(ListBox2, first->tomorrow);
    fill(ListBox3, first->dayAfterTomorrow);
    fill(ListBox4, first->others);
    moduleState.records = first->records;
    takeDayListOutcome(first->outcome);
}

std::function<platform::LineTag(std::size_t)>
TForm1::fileLineTags(const PackedLines& fileLines) const {
    // The match runs once, when the first line asks; a rebuild that shows nothing needs none.
    return
        [this, &fileLines, entries = std::optional<std::vector<int>>()](std::size_t line) mutable {
            if (!entries) {
                EntryMatch match(fileLines);
                ListBox5->forEachLine(
                    [&match](int index, std::string_view text) { match.offer(index, text); });
                entries = match.entries();
            }
            const int entry = (*entries)[line];
            return entry == EntryMatch::noEntry ? platform::noTag : ListBox5->tag(entry);
        };
}

void TForm1::clearDayLists(bool keepOthers) {
    for (platform::ListBox* list : dayLists()) {
        if (list != ListBox4 || !keepOthers) {
            list->clearLines();
        }
    }
}

void TForm1::refillDayListsKeepingOthers(bool keepOthers, std::optional<PackedLines> fileLines) {
    auto& s = moduleState;
    clearDayLists(keepOthers);
    // searchState is held for this rebuild only and then comes back as it was: a search that an
    // open edit of one of its results holds must stay held, or OK would search instead of save.
    const int searchState = s.searchState;
    if (keepOthers) {
        s.searchState = SearchState::held;
    }
    RebuildDayLists(std::move(fileLines));
    s.searchState = searchState;
}

void TForm1::restartTitleCursor() {
    moduleState.titleCursor = static_cast<float>(ListBox1->lineCount());
}

void TForm1::refillDayLists() {
    clearDayLists();
    RebuildDayLists();
    restartTitleCursor();
}

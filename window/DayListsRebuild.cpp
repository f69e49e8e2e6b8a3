#include "Kvetolik.h"

#include "DayLists.h"
#include "EntryMatch.h"

#include <functional>
#include <optional>

void TForm1::RebuildDayLists() {
    auto& s = moduleState;
    // Any rebuild puts the hidden click sequence back to its start.
    s.secretClickState = SecretClick::idle;
    const DayListView view{s.viewDay, s.viewMonth, s.leapYear, s.viewDate, s.searchState};
    const TextLines fileLines = readRecordLines().value_or(TextLines{});
    // Each shown line carries the tag of the master entry of its file line.
    const std::function<platform::LineTag(std::size_t)> tagOf = fileLineTags(fileLines);
    const auto add = [&tagOf](platform::ListBox* list) {
        return [&tagOf, list](const std::string& line, std::size_t fileLine) {
            list->addLine(line, tagOf(fileLine));
        };
    };
    const DayListSinks sinks{add(ListBox1), add(ListBox2), add(ListBox3), add(ListBox4)};
    const DayListOutcome outcome = buildDayLists(view, sinks, s.records, fileLines);
    s.monthKind = outcome.monthKind;
    s.monthCarry = outcome.monthCarry;
    s.yearCarry = outcome.yearCarry;
    if (outcome.lineComposed) {
        s.remindersShown = Flag::on;
    }
}

std::function<platform::LineTag(std::size_t)>
TForm1::fileLineTags(const TextLines& fileLines) const {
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

void TForm1::refillDayListsKeepingOthers(bool keepOthers) {
    auto& s = moduleState;
    clearDayLists(keepOthers);
    // searchState is held for this rebuild only and then comes back as it was: a search that an
    // open edit of one of its results holds must stay held, or OK would search instead of save.
    const int searchState = s.searchState;
    if (keepOthers) {
        s.searchState = SearchState::held;
    }
    RebuildDayLists();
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

#include "Kvetolik.h"

#include <optional>
#include <string>
#include <vector>

void TForm1::Vyma1Click() {
    deleteSelectedLineOf(*ListBox1);
    restartTitleCursor();
}

void TForm1::MenuItem1Click() {
    deleteSelectedLineOf(*ListBox2);
    restartTitleCursor();
}

void TForm1::MenuItem2Click() {
    deleteSelectedLineOf(*ListBox3);
    restartTitleCursor();
}

void TForm1::MenuItem3Click() {
    deleteSelectedLineOf(*ListBox4);
    restartTitleCursor();
}

void TForm1::deleteSelectedLineOf(const platform::ListBox& list) {
    const std::optional<platform::LineTag> tag = TakeSelectedLine(list);
    if (!tag || (&list == ListBox4 && isNoResultLine(*tag))) {
        return;
    }
    DeleteReminderOfLine(*tag);
}

void TForm1::DeleteReminderOfLine(platform::LineTag tag) {
    auto& s = moduleState;
    // What someone else wrote meanwhile comes first: the delete takes its own entry only, if
    // that is still there.
    reminderFileChanged();
    const int entry = FindInMasterList(tag);
    if (entry < 0) {
        tellLineHasNoReminder();
        return;
    }
    // Exactly that entry goes; the others stay with their tags (an open edit keeps its own),
    // sorted again and unmarked.
    std::vector<std::string> lines;
    std::vector<platform::LineTag> tags;
    ListBox5->forEachLine([&](int index, std::string_view line) {
        if (index != entry) {
            lines.emplace_back(line);
            tags.push_back(ListBox5->tag(index));
        }
    });
    ListBox5->setLines(lines, tags);
    Panel9->setCaption(std::to_string(ListBox5->lineCount()));
    // A save that fails ends the handler with the file layer's message: the entry stays out of
    // the master list, and the next save that succeeds takes it out of the file.
    saveMasterList();

    // Search results and a month listed in the others list follow the deletion, rather than
    // give way to the lines of the view date.
    const bool searching = s.searchState != SearchState::off;
    refillDayListsKeepingOthers(searching);
    if (searching) {
        listSearchResults(s.lastSearchText);
    } else {
        // No mark is left, and the count says so.
        s.markedCount = 0;
        Panel10->setCaption("0");
        applyMarkEnabling();
        if (s.monthViewMode == Flag::on) {
            ListMonth();
        }
    }
}

#include "window/Kvetolik.h"

#include "window/SaveRollback.h"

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
    const std::string removed = ListBox5->line(entry);
    const std::vector<platform::LineTag> marked = markedTags(*ListBox5);
    ListBox5->changeLines({static_cast<std::size_t>(entry)}, {}, {});
    ListBox5->uncheckAll();
    Panel9->setCaption(std::to_string(ListBox5->lineCount()));
    try {
        saveMasterList();
    } catch (const FileError&) {
        // Not deleted, and not left for a later save to delete: the entry comes back with its
        // tag and the marks with theirs, so that its line, still listed, deletes it on a retry.
        ListBox5->addLine(removed, tag);
        dropLinesTheFileLacks(*ListBox5, reminderFile_.base(),
                              reminderFile_.waiting().deleted.lines, {tag});
        markTags(*ListBox5, marked);
        showMarkedCount(ListBox5->checkedCount());
        Panel9->setCaption(std::to_string(ListBox5->lineCount()));
        throw;
    }

    // Search results and a month listed in the others list follow the deletion, rather than
    // give way to the lines of the view date.
    const bool searching = s.searchState != SearchState::off;
    refillDayListsKeepingOthers(searching);
    if (searching) {
        listSearchResults(s.lastSearchText);
    } else {
        // No mark is left, and the count says so.
        showMarkedCount(0);
        applyMarkEnabling();
        if (s.monthViewMode == Flag::on) {
            ListMonth();
        }
    }
}

#include "window/Kvetolik.h"

#include "data/WholeFile.h"
#include "platform/system/MessageBoxes.h"
#include "platform/system/Timer.h"
#include "window/SaveRollback.h"

#include <optional>
#include <string>
#include <vector>

namespace {

// Where the master list waits, above the window, once a review has been left; the next slide
// brings it down from there.
constexpr int masterListParkedTop = -232;

} // namespace

void TForm1::BB11Click() {
    auto& s = moduleState;
    // The timer slides the day lists out and the master list in; the buttons work at once.
    Timer1->setInterval(1);
    s.slideTick = 0;
    enterMode(Mode::review);

    // Marks left by a search or an earlier review stay, and so do B1, B3 and B4.
    const int lines = ListBox5->lineCount();
    Panel9->setCaption(std::to_string(lines));
    B0->setEnabled(lines > 0);
    B2->setEnabled(lines > 0);
    showMarkedCount(s.markedCount);
}

void TForm1::B0Click() {
    ListBox5->setAllChecked(true);
    showMarkedCount(ListBox5->lineCount());
    applyMarkEnabling();
}

void TForm1::B1Click() {
    ListBox5->setAllChecked(false);
    showMarkedCount(0);
    applyMarkEnabling();
}

void TForm1::B2Click() {
    ListBox5->invertChecks();
    showMarkedCount(ListBox5->checkedCount());
    applyMarkEnabling();
}

void TForm1::ListBox5ClickCheck() {
    showMarkedCount(ListBox5->checkedCount());
    applyMarkEnabling();
}

void TForm1::showMarkedCount(int count) {
    moduleState.markedCount = count;
    Panel10->setCaption(std::to_string(count));
}

void TForm1::applyMarkEnabling() {
    const int lines = ListBox5->lineCount();
    const int marked = moduleState.markedCount;
    B0->setEnabled(marked < lines);
    B1->setEnabled(marked > 0);
    B3->setEnabled(marked > 0);
}

void TForm1::B3Click() {
    auto& s = moduleState;
    // The marked entries wait aside, tags and all, until the file is written; the others stay,
    // sorted and unmarked.
    std::vector<std::size_t> marked;
    const std::vector<platform::LineTag> tags = ListBox5->tags();
    ListBox5->forEachLine([&](int index, std::string_view line) {
        if (ListBox5->checked(index)) {
            reminderFile_.waiting().deleted.lines.emplace_back(line);
            reminderFile_.waiting().deleted.tags.push_back(tags[static_cast<std::size_t>(index)]);
            marked.push_back(static_cast<std::size_t>(index));
        }
    });
    ListBox5->changeLines(marked, {}, {});
    const int lines = ListBox5->lineCount();
    Panel9->setCaption(std::to_string(lines));
    if (!reminderFile_.waiting().deleted.lines.empty()) {
        B4->setEnabled(true);
    }
    showMarkedCount(0);
    applyMarkEnabling();
    B2->setEnabled(lines > 0);
    if (s.searchState == SearchState::shown) {
        Panel13->setCaption("0");
    }
}

void TForm1::B4Click() {
    showMarkedCount(0);
    restoreReviewDeletions();
    const int count = ListBox5->lineCount();
    B0->setEnabled(count > 0);
    B2->setEnabled(count > 0);
    B4->setEnabled(false);
    B1->setEnabled(false);
    B3->setEnabled(false);
}

void TForm1::restoreReviewDeletions() {
    // Everything deleted since the file was last written comes back, as the entries it was.
    PackedLines lines;
    for (const std::string& line : reminderFile_.waiting().deleted.lines) {
        lines.push_back(line);
    }
    ListBox5->changeLines({}, lines, reminderFile_.waiting().deleted.tags);
    ListBox5->uncheckAll();
    reminderFile_.waiting().deleted = {};
    Panel9->setCaption(std::to_string(ListBox5->lineCount()));
}

void TForm1::BB12Click() {
    auto& s = moduleState;
    // The rebuild below must add nothing left over from the last record read.
    s.records = RecordVariables{};
    // A slide still running stops where it is, and the lists go back to their places.
    leaveMode(Mode::review);
    ListBox5->setTop(masterListParkedTop);
    for (platform::ListBox* list : dayLists()) {
        list->setLeft(0);
    }

    // The deletions reach the file here, taking from what the file holds now only the lines
    // the user deleted. When it cannot be written, nothing is deleted: the entries come back,
    // as the lists and the file still show them, rather than wait for a later save to delete
    // them unasked.
    std::optional<std::string> failure;
    try {
        reminderFileChanged();
        saveMasterList();
    } catch (const FileError& error) {
        failure = error.what();
        const std::vector<platform::LineTag> marked = markedTags(*ListBox5);
        const std::vector<platform::LineTag> putBack = reminderFile_.waiting().deleted.tags;
        restoreReviewDeletions();
        dropLinesTheFileLacks(*ListBox5, reminderFile_.base(), {}, putBack);
        markTags(*ListBox5, marked);
        showMarkedCount(ListBox5->checkedCount());
    }
    B4->setEnabled(!reminderFile_.waiting().deleted.lines.empty());

    // Search results stay in the others list, also those of a search an open edit holds.
    refillDayListsKeepingOthers(s.searchState != SearchState::off);
    if (s.monthViewMode == Flag::on) {
        ListBox4->clearLines();
        Panel13->setCaption("0");
    }
    restartTitleCursor();
    if (failure) {
        platform::showMessage(*failure);
    }
}

#include "Kvetolik.h"

#include "CheckListBox.h"
#include "FileWatch.h"
#include "Paths.h"
#include "ReminderFile.h"
#include "StringListFile.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

// The master list as the reminder file is saved from it and takes others' changes.
class TForm1::MasterListFile final : public ReminderFile::List {
public:
    explicit MasterListFile(TForm1& form) : form_(form) {}

    std::string bytes() const override { return joinLines(form_.ListBox5->lines()); }

    LineBase base() const override {
        std::vector<std::size_t> hashes;
        hashes.reserve(static_cast<std::size_t>(form_.ListBox5->lineCount()));
        form_.ListBox5->forEachLine(
            [&hashes](int, std::string_view line) { hashes.push_back(lineHash(line)); });
        return LineBase(std::move(hashes));
    }

    void carry(const LineBase& base, const PackedLines& incoming) override {
        const std::vector<std::size_t> removed = form_.carryOutsideChange(base, incoming);
        removedElsewhere.insert(removedElsewhere.end(), removed.begin(), removed.end());
    }

    // Lines the user removed that someone else had removed or changed as well.
    std::vector<std::size_t> removedElsewhere;

private:
    TForm1& form_;
};

platform::LineTag TForm1::newMasterTag() {
    return ++lastMasterTag_;
}

void TForm1::loadMasterList(StartData& loaded) {
    PreparedReminders& master = loaded.master;
    reminderFile_ = std::move(master.file);
    std::vector<platform::LineTag> tags;
    tags.reserve(master.lines.size());
    for (std::size_t index = 0; index < master.lines.size(); ++index) {
        tags.push_back(newMasterTag());
    }
    ListBox5->setSortedLines(std::move(master), std::move(tags));
}

int TForm1::addToMasterList(std::string_view line) {
    return ListBox5->addLine(line, newMasterTag());
}

std::vector<std::size_t> TForm1::saveMasterList() {
    MasterListFile list(*this);
    reminderFile_.save(list);
    // The file now holds a new reminder that waited, and what review deleted: nothing is left
    // to bring back.
    unsavedTag_ = platform::noTag;
    deletedInReview_ = {};
    B4->setEnabled(false);
    return list.removedElsewhere;
}

std::vector<std::size_t> TForm1::carryOutsideChange(const LineBase& base,
                                                    const PackedLines& incoming) {
    auto& s = moduleState;
    const std::vector<platform::LineTag> tags = ListBox5->tags();
    std::unordered_set<platform::LineTag> marked;
    for (int index = 0; index < ListBox5->lineCount(); ++index) {
        if (ListBox5->checked(index)) {
            marked.insert(tags[static_cast<std::size_t>(index)]);
        }
    }
    const CarriedLines carried = carryChanges(base, ListBox5->lines(), incoming);

    std::vector<platform::LineTag> carriedTags;
    carriedTags.reserve(carried.lines.size());
    for (const int from : carried.fromCurrent) {
        carriedTags.push_back(from == CarriedLines::fromFileOnly
                                  ? newMasterTag()
                                  : tags[static_cast<std::size_t>(from)]);
    }
    ListBox5->setLines(carried.lines, carriedTags);
    if (!marked.empty()) {
        for (int index = 0; index < ListBox5->lineCount(); ++index) {
            ListBox5->setChecked(index, marked.contains(ListBox5->tag(index)));
        }
    }
    s.markedCount = ListBox5->checkedCount();
    if (s.editMode == Flag::on && ListBox5->indexOfTag(editedTag_) < 0) {
        editedEntryGoneOutside_ = true;
    }
    return carried.removedElsewhere;
}

void TForm1::reminderFileChanged() {
    auto& s = moduleState;
    MasterListFile list(*this);
    switch (reminderFile_.takeOutsideChange(list)) {
    case ReminderFile::Look::unchanged:
        return;
    case ReminderFile::Look::busy:
        // Half of what another program writes is not taken: the watch looks again later.
        if (reminderWatch_) {
            reminderWatch_->lookAgain();
        }
        return;
    case ReminderFile::Look::carried:
        break;
    }

    // The lists follow, and every open mode keeps its place: search results and a listed month
    // are listed again, review shows the new count.
    const bool searching = s.searchState != SearchState::off;
    refillDayListsKeepingOthers(searching);
    if (searching) {
        listSearchResults(s.lastSearchText);
    } else if (s.monthViewMode == Flag::on) {
        ListMonth();
    }
    restartTitleCursor();
    const int lines = ListBox5->lineCount();
    Panel9->setCaption(std::to_string(lines));
    Panel10->setCaption(std::to_string(s.markedCount));
    applyMarkEnabling();
    B2->setEnabled(lines > 0);
}

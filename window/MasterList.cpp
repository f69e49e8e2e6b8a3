#include "window/Kvetolik.h"

#include "data/Paths.h"
#include "data/ReminderFile.h"
#include "data/Settings.h"
#include "data/StringListFile.h"
#include "data/Text.h"
#include "platform/controls/CheckListBox.h"
#include "platform/system/FileWatch.h"
#include "platform/system/MessageBoxes.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

// The master list as the reminder file is saved from it and takes others' changes.
class TForm1::MasterListFile final : public ReminderFile::List {
public:
    explicit MasterListFile(TForm1& form) : form_(form) {}

    const PackedLines& linesToSave() const override { return form_.ListBox5->lines(); }

    void carry(const LineBase& base, const PackedLines& incoming) override {
        const std::vector<std::size_t> removed = form_.carryOutsideChange(base, incoming);
        removedElsewhere.insert(removedElsewhere.end(), removed.begin(), removed.end());
    }

    // Lines the user removed that someone else had removed or changed as well.
    std::vector<std::size_t> removedElsewhere;

private:
    TForm1& form_;
};

namespace {

// "Z iného počítača prišli 3 pripomienky.", in Windows-1250.
std::string remindersFromOtherComputer(int count) {
    const std::string number = std::to_string(count);
    if (count == 1) {
        return text::fromUtf8("Z iného počítača prišla 1 pripomienka.");
    }
    if (count >= 2 && count <= 4) {
        return text::fromUtf8("Z iného počítača prišli ") + number + " " +
               text::fromUtf8("pripomienky.");
    }
    return text::fromUtf8("Z iného počítača prišlo ") + number + " " +
           text::fromUtf8("pripomienok.");
}

std::string holdsNoReminders(const std::filesystem::path& copy) {
    return text::fromUtf8("Súbor ") + displayPath(copy) +
           text::fromUtf8(" má meno kópie, ktorú synchronizačný program nechá pri súbežných "
                          "zmenách na dvoch počítačoch, no pripomienky v ňom nie sú. Zostáva, ako "
                          "je: pozrite sa doň a potom ho vymažte.");
}

// The status line names what came from the other computer; a copy that holds something else
// is named in a box. A copy that waits is looked at again when its time comes.
void tellCopiesTaken(TForm1& form, const ReminderFile::CopiesTaken& taken) {
    if (taken.reminders > 0) {
        form.Panel16->setCaption(remindersFromOtherComputer(taken.reminders));
    }
    for (const std::filesystem::path& copy : taken.refused) {
        platform::showMessage(holdsNoReminders(copy));
    }
    if (taken.lookAgainAt) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(
            *taken.lookAgainAt - std::chrono::steady_clock::now());
        // Precise: a coarse timer may come a little early, when the copy still waits.
        QTimer::singleShot(
            std::max(wait, std::chrono::milliseconds(0)) + std::chrono::milliseconds(50),
            Qt::PreciseTimer, &form,
            [&form] { platform::runReported([&form] { form.reminderFileChanged(); }); });
    }
}

} // namespace

platform::LineTag TForm1::newMasterTag() {
    return ++lastMasterTag_;
}

platform::LineTag TForm1::startTag(std::size_t readLine) {
    return static_cast<platform::LineTag>(readLine) + 1;
}

void TForm1::loadMasterList(PreparedReminders& master) {
    reminderFile_ = std::move(master.file);
    std::vector<platform::LineTag> tags;
    tags.reserve(master.lines.size());
    for (std::size_t index = 0; index < master.lines.size(); ++index) {
        tags.push_back(startTag(master.readOrder.empty() ? index : master.readOrder[index]));
    }
    lastMasterTag_ = static_cast<platform::LineTag>(master.lines.size());
    ListBox5->setSortedLines(std::move(master), std::move(tags));
    // Someone else may change the file while the window runs: a hand edit, a sync tool.
    reminderWatch_ = std::make_unique<platform::FileWatch>(hostPath(reminderFilePath));
    reminderWatch_->onChange = [this] { reminderFileChanged(); };
}

void TForm1::tellCopiesAtStart(const ReminderFile::CopiesTaken& copies) {
    tellCopiesTaken(*this, copies);
    if (copies.busy) {
        // A copy or the file was still being written when the start looked.
        QTimer::singleShot(100, this,
                           [this] { platform::runReported([this] { reminderFileChanged(); }); });
    }
}

void TForm1::finishStart() {
    if (startFailure_) {
        std::rethrow_exception(startFailure_);
    }
    buildLaterControls();
    if (!startSort_) {
        return;
    }
    const std::unique_ptr<StartSort> sort = std::move(startSort_);
    platform::setBeforeEveryHandler({});
    StartSort::Sorted sorted;
    try {
        sorted = sort->take();
    } catch (...) {
        // Never run over a reminder file that could not be read: every handler says why, and
        // the run ends.
        startFailure_ = std::current_exception();
        platform::setBeforeEveryHandler([this] { finishStart(); });
        QCoreApplication::exit(1);
        throw;
    }
    PreparedReminders& master = sorted.master;
    // The lists shown are the sorted file's unless the start took someone else's lines or could
    // not save the file in order.
    const bool listsHold = master.fileHoldsLines && !master.tookOtherLines;
    const ReminderFile::CopiesTaken copies = std::move(master.copies);
    loadMasterList(master);
    if (std::exchange(firstListsAsRead_, false)) {
        if (listsHold) {
            moduleState.records = sorted.records;
        } else {
            refillDayLists();
        }
    }
    // Last: a box it shows lets other handlers run, which find the start done.
    tellCopiesAtStart(copies);
}

int TForm1::addToMasterList(std::string_view line) {
    return ListBox5->addLine(line, newMasterTag());
}

std::vector<std::size_t> TForm1::saveMasterList() {
    MasterListFile list(*this);
    // What the other computer saved beside the file comes in first.
    tellCopiesTaken(*this, reminderFile_.takeConflictCopies(list));
    reminderFile_.save(list);
    // What review deleted is in the file now: nothing is left to bring back.
    B4->setEnabled(false);
    return list.removedElsewhere;
}

std::vector<std::size_t> TForm1::carryOutsideChange(const LineBase& base,
                                                    const PackedLines& incoming) {
    auto& s = moduleState;
    // The lines someone else removed leave the list and theirs come in; what stays keeps its
    // place, its tag and its mark.
    const CarriedChange change = carriedChange(base, ListBox5->lines(), incoming);
    std::vector<platform::LineTag> addedTags;
    addedTags.reserve(change.added.size());
    for (std::size_t index = 0; index < change.added.size(); ++index) {
        addedTags.push_back(newMasterTag());
    }
    ListBox5->changeLines(change.dropped, change.added, addedTags);
    s.markedCount = ListBox5->checkedCount();
    if (s.editMode == Flag::on && ListBox5->indexOfTag(editedTag_) < 0) {
        editedEntryGoneOutside_ = true;
    }
    return change.removedElsewhere;
}

void TForm1::reminderFileChanged() {
    auto& s = moduleState;
    MasterListFile list(*this);
    const ReminderFile::OutsideLook look = reminderFile_.lookOutside(list);
    removeSettingsLeftovers();
    tellCopiesTaken(*this, look.copies);
    if (look.lookAgain && reminderWatch_) {
        reminderWatch_->lookAgain();
    }
    if (!look.carried) {
        return;
    }

    // The lists follow, and every open mode keeps its place: search results and a listed month
    // are listed again, review shows the new count.
    const bool searching = s.searchState != SearchState::off;
    // From the lines just taken, unless a box shown meanwhile let a save or another look run.
    refillDayListsKeepingOthers(searching, reminderFile_.takeLinesCarried());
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

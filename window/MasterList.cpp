#include "Kvetolik.h"

#include "CheckListBox.h"
#include "Paths.h"
#include "StringListFile.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Another program that saves the file again and again (a sync tool catching up) gets this many
// tries before the save gives up and says so.
constexpr int savesWhileChanging = 5;

} // namespace

platform::LineTag TForm1::newMasterTag() {
    return ++lastMasterTag_;
}

void TForm1::loadMasterList(StartData& loaded) {
    PreparedReminders& master = loaded.master;
    knownFile_ = master.onDisk;
    knownLines_ = std::move(master.base);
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
    const std::filesystem::path file = hostPath(reminderFilePath);
    std::vector<std::size_t> removedElsewhere;
    for (int round = 0;; ++round) {
        const FileContent now = readWholeFile(file);
        if (now.bytes && versionOf(*now.bytes) != knownFile_) {
            const std::vector<std::size_t> removed = takeOutsideChange(*now.bytes);
            removedElsewhere.insert(removedElsewhere.end(), removed.begin(), removed.end());
        } else if (!now.bytes && !now.missing()) {
            // What cannot be read cannot be checked for someone else's lines: it stays.
            throw FileError(saveFailure(file, now.error));
        }
        const std::string bytes = joinLines(ListBox5->lines());
        const std::optional<FileVersion> expected =
            now.bytes ? std::optional(versionOf(*now.bytes)) : std::nullopt;
        if (replaceWholeFileIfUnchanged(file, bytes, expected)) {
            rememberSavedList(bytes);
            break;
        }
        if (round + 1 == savesWhileChanging) {
            throw FileError(saveFailure(file, FileProblem::keepsChanging));
        }
    }
    // The file now holds what review deleted: nothing is left to bring back.
    deletedInReview_ = {};
    B4->setEnabled(false);
    return removedElsewhere;
}

void TForm1::rememberSavedList(std::string_view bytes) {
    knownFile_ = versionOf(bytes);
    std::vector<std::size_t> hashes;
    hashes.reserve(static_cast<std::size_t>(ListBox5->lineCount()));
    ListBox5->forEachLine(
        [&hashes](int, std::string_view line) { hashes.push_back(lineHash(line)); });
    knownLines_ = LineBase(std::move(hashes));
}

std::vector<std::size_t> TForm1::takeOutsideChange(std::string_view bytes) {
    auto& s = moduleState;
    const PackedLines incoming = splitPackedLines(bytes, EmptyLines::drop);
    const std::vector<platform::LineTag> tags = ListBox5->tags();
    std::unordered_set<platform::LineTag> marked;
    for (int index = 0; index < ListBox5->lineCount(); ++index) {
        if (ListBox5->checked(index)) {
            marked.insert(tags[static_cast<std::size_t>(index)]);
        }
    }
    const CarriedLines carried = carryChanges(knownLines_, ListBox5->lines(), incoming);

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
    knownFile_ = versionOf(bytes);
    knownLines_ = LineBase::of(incoming);
    if (s.editMode == Flag::on && ListBox5->indexOfTag(editedTag_) < 0) {
        editedEntryGoneOutside_ = true;
    }
    return carried.removedElsewhere;
}

void TForm1::reminderFileChanged() {
    auto& s = moduleState;
    // A file that is gone or cannot be read now changes nothing here: the next save writes the
    // master list, whole.
    const FileContent now = readWholeFile(hostPath(reminderFilePath));
    if (!now.bytes || versionOf(*now.bytes) == knownFile_) {
        return;
    }
    takeOutsideChange(*now.bytes);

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

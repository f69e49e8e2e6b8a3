#include "window/Kvetolik.h"

#include "data/NewReminder.h"
#include "data/Text.h"
#include "platform/system/MessageBoxes.h"
#include "window/SaveRollback.h"

#include <algorithm>
#include <optional>
#include <string>

void TForm1::ListBox1DblClick() {
    openLineOf(*ListBox1);
}

void TForm1::ListBox2DblClick() {
    openLineOf(*ListBox2);
}

void TForm1::ListBox3DblClick() {
    openLineOf(*ListBox3);
}

void TForm1::ListBox4DblClick() {
    openLineOf(*ListBox4);
}

std::optional<platform::LineTag> TForm1::TakeSelectedLine(const platform::ListBox& list) {
    const int selected = list.selectedIndex();
    if (selected < 0) {
        return std::nullopt;
    }
    moduleState.lineBuffer = list.line(selected);
    return list.tag(selected);
}

int TForm1::FindInMasterList(platform::LineTag tag) const {
    return ListBox5->indexOfTag(tag);
}

bool TForm1::isNoResultLine(platform::LineTag tag) const {
    return tag == platform::noTag && moduleState.lineBuffer == text::fromUtf8(noResultTextUtf8);
}

void TForm1::tellLineHasNoReminder() {
    platform::showMessage(text::fromUtf8("Pripomienka tohto riadku už v zozname nie je."));
}

void TForm1::openLineOf(platform::ListBox& list) {
    auto& s = moduleState;
    // Nothing selected, nothing opened: no line of an earlier command stands in for it.
    const std::optional<platform::LineTag> tag = TakeSelectedLine(list);
    if (!tag) {
        return;
    }
    // A search that found nothing leaves this line; it is no reminder and is not opened.
    if (&list == ListBox4 && isNoResultLine(*tag)) {
        return;
    }
    const int entry = FindInMasterList(*tag);
    if (entry < 0) {
        tellLineHasNoReminder();
        return;
    }
    // A result opened from the search holds it until OK runs it again; a line of the other
    // lists ends it.
    if (s.searchState == SearchState::shown) {
        s.searchState = &list == ListBox4 ? SearchState::held : SearchState::off;
    }
    openEdit(entry);
}

void TForm1::ListBox5DblClick() {
    auto& s = moduleState;
    const int entry = ListBox5->selectedIndex();
    if (entry < 0) {
        return;
    }
    if (s.searchState == SearchState::shown) {
        s.searchState = SearchState::off;
    }
    openEdit(entry);
}

void TForm1::openEdit(int entry) {
    auto& s = moduleState;
    enterMode(Mode::edit);
    Edit2->setFocus();
    // The whole stored line, however long and whatever blanks it holds: OK without a change
    // writes it back as it was.
    editedTag_ = ListBox5->tag(entry);
    editedOriginal_ = ListBox5->line(entry);
    editedEntryGoneOutside_ = false;
    s.editIndex = entry;
    Edit2->setCaption(editedOriginal_);
}

void TForm1::saveEdit() {
    auto& s = moduleState;
    // The edited line stays one line of the file, whatever the box was handed.
    const std::string edited = withoutLineBreaks(Edit2->caption());
    // What someone else wrote meanwhile comes first, so that the edit lands on it.
    reminderFileChanged();
    // The entry is looked up now: deletions and restores since the edit opened have moved the
    // entries, and may have taken this one away.
    int entry = FindInMasterList(editedTag_);
    if (entry < 0 && !editedEntryGoneOutside_) {
        platform::showMessage(
            text::fromUtf8("Upravovaná pripomienka už v zozname nie je, preto sa nič neuložilo. "
                           "Text zostáva v okne, aby sa nestratil."));
        return;
    }
    std::optional<std::string> notice;
    const std::string goneOutside = text::fromUtf8(
        "Upravovanú pripomienku medzitým v súbore niekto zmenil alebo vymazal, preto je "
        "upravený riadok uložený ako nová pripomienka.");
    // Someone else changed or deleted the line while it was open: the user's text is kept all
    // the same, as a reminder of its own.
    const bool asNew = entry < 0;
    const std::string replaced = asNew ? std::string() : ListBox5->line(entry);
    if (asNew) {
        entry = addToMasterList(edited);
    } else {
        // In place: the entry keeps its position, its tag and its mark until the list is next
        // sorted.
        ListBox5->setLine(entry, edited);
    }
    const platform::LineTag saved = ListBox5->tag(entry);
    std::vector<std::size_t> removedElsewhere;
    try {
        removedElsewhere = saveMasterList();
    } catch (const FileError&) {
        // The edit stays open with its text, and the master list holds what the file holds, so
        // that nothing the user was told is unsaved reaches the file with a later save.
        const int index = ListBox5->indexOfTag(saved);
        if (asNew && index >= 0) {
            ListBox5->deleteLine(index);
        } else if (index >= 0) {
            ListBox5->setLine(index, replaced);
            if (dropLinesTheFileLacks(*ListBox5, reminderFile_.base(),
                                      reminderFile_.waiting().deleted.lines, {saved})) {
                editedEntryGoneOutside_ = true;
            }
        }
        throw;
    }
    s.editIndex = ListBox5->indexOfTag(saved);
    if (asNew || std::find(removedElsewhere.begin(), removedElsewhere.end(),
                           lineHash(editedOriginal_)) != removedElsewhere.end()) {
        notice = goneOutside;
    }

    const bool searchHeld = s.searchState == SearchState::held;
    if (!searchHeld) {
        endSearch();
        applyMarkEnabling();
    }
    leaveMode(Mode::edit);
    refillDayListsKeepingOthers(searchHeld);
    restartTitleCursor();
    if (searchHeld) {
        rerunSearch();
    }
    if (notice) {
        platform::showMessage(*notice);
    }
}

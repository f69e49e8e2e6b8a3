#include "Kvetolik.h"

#include "NamedHandler.h"
#include "Search.h"
#include "Text.h"

#include <string>
#include <vector>

namespace {

// The search box is narrower than when it holds a line being edited.
constexpr int searchBoxWidth = 177;

} // namespace

void TForm1::BB14Click() {
    auto& s = moduleState;
    s.monthViewMode = Flag::off;
    s.dateEntryMode = Flag::off;
    ListBox5->uncheckAll();
    s.markedCount = 0;
    Panel10->setCaption("0");
    s.searchState = SearchState::shown;
    s.editMode = Flag::off;
    s.foundCount = 0;
    Panel13->setCaption("0");
    ListBox4->clearLines();
    ListBox4->setFontColor(platform::colors::red);
    // The box keeps its text: the last search text (or the last edited line) is offered again.
    showSearchControls();
}

void TForm1::showSearchControls() {
    hideGroup({M, Panel14});
    setExitButtonRoles(false);
    hideGroup(dateBoxes());
    bindMouseMove(rightColumnButtons(), NAMED_HANDLER(ListBox5MouseMove));
    Panel16->onMouseMove = NAMED_HANDLER(ListBox6MouseMove);
    Panel1->hide();
    Panel13->show();
    Edit2->resize(searchBoxWidth, Edit2->height());
    Edit2->show();
    Edit2->setFocus();
    showGroup({Label12, BB4, BB5});
}

void TForm1::RunSearch() {
    auto& s = moduleState;
    s.lastSearchText = Edit2->caption();
    listSearchResults(s.lastSearchText);
    Edit2->setFocus();
}

void TForm1::listSearchResults(const std::string& searchText) {
    auto& s = moduleState;
    ListBox4->clearLines();

    // One pass over the master list's own bytes marks exactly the lines found; the results
    // follow in master-list order.
    const SearchQuery query(searchText);
    std::vector<int> found;
    ListBox5->forEachLine([&](int index, std::string_view line) {
        const bool hit = query.foundIn(line);
        ListBox5->setChecked(index, hit);
        if (hit) {
            found.push_back(index);
        }
    });
    for (const int index : found) {
        ListBox4->addLine(ListBox5->line(index), ListBox5->tag(index));
    }

    s.foundCount = static_cast<int>(found.size());
    s.markedCount = s.foundCount;
    Panel10->setCaption(std::to_string(s.markedCount));
    applyMarkEnabling();
    // In review the found entries are marked in view; outside it the user is told.
    if (found.empty() && !reviewModeActive()) {
        ListBox4->addLine(text::fromUtf8(noResultTextUtf8));
    }
    Panel13->setCaption(std::to_string(s.foundCount));
}

void TForm1::rerunSearch() {
    auto& s = moduleState;
    s.searchState = SearchState::shown;
    s.editMode = Flag::off;
    s.foundCount = 0;
    // The others list keeps the red of the search the edit started from.
    showSearchControls();
    Edit2->setCaption(s.lastSearchText);
    RunSearch();
}

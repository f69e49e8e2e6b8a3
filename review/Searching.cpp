#include "window/Kvetolik.h"

#include "data/Search.h"
#include "data/Text.h"

#include <string>
#include <vector>

void TForm1::BB14Click() {
    auto& s = moduleState;
    ListBox5->uncheckAll();
    showMarkedCount(0);
    s.foundCount = 0;
    Panel13->setCaption("0");
    ListBox4->clearLines();
    // The box keeps its text: the last search text (or the last edited line) is offered again.
    enterMode(Mode::search);
    Edit2->setFocus();
}

void TForm1::endSearch() {
    auto& s = moduleState;
    ListBox5->uncheckAll();
    s.foundCount = 0;
    showMarkedCount(0);
    leaveMode(Mode::search);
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
    showMarkedCount(s.foundCount);
    applyMarkEnabling();
    // In review the found entries are marked in view; outside it the user is told.
    if (found.empty() && !reviewModeActive()) {
        ListBox4->addLine(text::fromUtf8(noResultTextUtf8));
    }
    Panel13->setCaption(std::to_string(s.foundCount));
}

void TForm1::rerunSearch() {
    auto& s = moduleState;
    enterMode(Mode::search);
    s.foundCount = 0;
    Edit2->setFocus();
    Edit2->setCaption(s.lastSearchText);
    RunSearch();
}

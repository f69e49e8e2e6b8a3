#include "Kvetolik.h"

#include "Bootstrap.h"
#include "Paths.h"
#include "StringListFile.h"

#include <string>
#include <vector>

platform::LineTag TForm1::newMasterTag() {
    return ++lastMasterTag_;
}

void TForm1::loadMasterList() {
    SortedLines master = prepareReminderFile();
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

void TForm1::saveMasterList() {
    saveLines(reminderFilePath, ListBox5->lines());
    // The file now holds what review deleted: nothing is left to bring back.
    deletedInReview_ = {};
    B4->setEnabled(false);
}

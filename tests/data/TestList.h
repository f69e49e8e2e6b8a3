#pragma once

#include "data/CarriedChanges.h"
#include "data/ReminderFile.h"
#include "data/StringListFile.h"

#include <string>
#include <vector>

// A list that is saved to the file and takes others' changes as the window's master list does.
class TestList final : public ReminderFile::List {
public:
    std::vector<std::string> lines;

    const PackedLines& linesToSave() const override { return packed_ = PackedLines(lines); }
    void carry(const LineBase& base, const PackedLines& incoming) override {
        lines = carryChanges(base, lines, incoming).lines;
    }

private:
    mutable PackedLines packed_;
};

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

    std::string bytes() const override { return joinLines(lines); }
    LineBase base() const override { return LineBase::of(lines); }
    void carry(const LineBase& base, const PackedLines& incoming) override {
        lines = carryChanges(base, lines, incoming).lines;
    }
};

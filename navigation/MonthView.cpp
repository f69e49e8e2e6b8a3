#include "window/Kvetolik.h"

#include "data/DateBoxes.h"
#include "data/DayLists.h"
#include "data/RecordReader.h"

#include <functional>
#include <string>
#include <vector>

void TForm1::MClick() {
    ListBox4->clearLines();
    enterMode(Mode::monthView);
    Panel13->setCaption("0");
}

void TForm1::ListMonth() {
    auto& s = moduleState;
    ListBox4->clearLines();
    // No range check: a text that is no month matches no record and lists nothing.
    const long long month = boxNumber(ComboBox2->caption());
    int count = 0;
    const PackedLines fileLines = readRecordLines().value_or(PackedLines{});
    // Each line carries the tag of its master entry, so that it opens that very entry.
    std::function<platform::LineTag(std::size_t)> tagOf = fileLineTags(fileLines);
    forEachRecordIn(fileLines, s.records, [&](const RecordVariables& record, std::size_t line) {
        if (record.recordMonth == month) {
            ListBox4->addLine(datePrefix(record.recordDay, record.recordMonth) + record.recordText,
                              tagOf(line));
            ++count;
        }
    });
    Panel13->setCaption(std::to_string(count));
}

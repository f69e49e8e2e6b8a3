// The record reader over any bytes: the day and the month never come from more than two
// characters, and the text field is always the end of the line it came from.

#include "data/RecordReader.h"
#include "data/StringListFile.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = fuzz::bytesOf(data, size);
    const std::vector<std::string> lines = splitLines(bytes);
    for (const std::string& line : lines) {
        if (const std::optional<RecordVariables> record = parseRecordLine(line)) {
            fuzz::check(record->recordDay >= -9 && record->recordDay <= 99,
                        "day of two characters");
            fuzz::check(record->recordMonth >= -9 && record->recordMonth <= 99,
                        "month of two characters");
            fuzz::check(line.size() >= record->recordText.size() &&
                            line.compare(line.size() - record->recordText.size(), std::string::npos,
                                         record->recordText) == 0,
                        "the text field ends the line");
        }
    }
    RecordReader reader(lines);
    RecordVariables vars{7, 7, "before"};
    std::size_t records = 0;
    while (reader.ReadNextRecord(vars)) {
        ++records;
    }
    fuzz::check(records <= lines.size(), "at most one record a line");
    return 0;
}

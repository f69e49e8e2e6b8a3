#pragma once

// The record reader: what the day lists and the month view make of each line of the reminder
// file. One line is one record: the day and the month are read from the start of the line (white
// space first, then at most two characters each, a sign counting as one of them) and the text
// field is the whole rest of that line, beginning with the separating blank. A line whose day or
// month cannot be read (an empty or blank line, a text without numbers) is no record: it is
// handed to nobody and leaves the record variables as they were, so it can never show up under
// the date of the line before it.

#include "data/StringListFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct RecordVariables {
    std::int32_t recordDay = 0;
    std::int32_t recordMonth = 0;
    std::string recordText;
};

// A record read in place: its text field is a view into the line it came from.
struct RecordView {
    std::int32_t recordDay = 0;
    std::int32_t recordMonth = 0;
    std::string_view recordText;
};

// The record of one line (without its line end), or nothing when the line is unreadable.
std::optional<RecordView> readRecordView(std::string_view line);
std::optional<RecordVariables> parseRecordLine(std::string_view line);

// Reads the records of a list of lines in order, skipping unreadable lines.
class RecordReader {
public:
    explicit RecordReader(std::vector<std::string> lines) : lines_(std::move(lines)) {}

    // Puts the next record into vars and returns true; at the end returns false and leaves vars
    // as they are.
    bool ReadNextRecord(RecordVariables& vars);

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

// The reading loop over the reminder file: hands each record, in file order, to onRecord (vars
// holds it). Returns false, having read nothing, when the file does not open.
bool forEachRecord(RecordVariables& vars,
                   const std::function<void(const RecordVariables&)>& onRecord);

// The same loop over lines already read (the reminder file's non-empty lines, as the whole-list
// load splits them): hands each record with the index of the line it came from.
void forEachRecordIn(const PackedLines& lines, RecordVariables& vars,
                     const std::function<void(const RecordVariables&, std::size_t line)>& onRecord);

// The reminder file's lines as the reading loop reads them: split like the whole-list load,
// without empty lines (never a record), kept in the buffer read. Nothing when the file does not
// open.
std::optional<PackedLines> readRecordLines();

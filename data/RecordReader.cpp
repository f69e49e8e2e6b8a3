#include "data/RecordReader.h"

#include "data/Paths.h"
#include "data/StringListFile.h"

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// One number as "%2d" reads it: white space, then at most two characters, an optional sign
// counting as one. Moves pos past what it read.
std::optional<std::int32_t> readNumber(std::string_view line, std::size_t& pos) {
    while (pos < line.size() && isBlank(line[pos])) {
        ++pos;
    }
    std::size_t at = pos;
    int width = 2;
    bool negative = false;
    if (at < line.size() && (line[at] == '+' || line[at] == '-')) {
        negative = line[at] == '-';
        ++at;
        --width;
    }
    std::int32_t value = 0;
    bool digits = false;
    for (; width > 0 && at < line.size() && isDigit(line[at]); --width, ++at) {
        value = value * 10 + (line[at] - '0');
        digits = true;
    }
    if (!digits) {
        return std::nullopt;
    }
    pos = at;
    return negative ? -value : value;
}

} // namespace

std::optional<RecordView> readRecordView(std::string_view line) {
    // The layout the program writes, day and month right-aligned in three characters and a
    // blank, is read without the general loop; it gives what the general reading gives.
    if (line.size() >= 7 && line[0] == ' ' && line[3] == ' ' && line[6] == ' ' &&
        isDigit(line[2]) && isDigit(line[5]) && (line[1] == ' ' || isDigit(line[1])) &&
        (line[4] == ' ' || isDigit(line[4]))) {
        const auto field = [&line](std::size_t tens) {
            const int high = line[tens] == ' ' ? 0 : line[tens] - '0';
            return static_cast<std::int32_t>(high * 10 + (line[tens + 1] - '0'));
        };
        return RecordView{field(1), field(4), line.substr(6)};
    }
    std::size_t pos = 0;
    const std::optional<std::int32_t> day = readNumber(line, pos);
    if (!day) {
        return std::nullopt;
    }
    const std::optional<std::int32_t> month = readNumber(line, pos);
    if (!month) {
        return std::nullopt;
    }
    return RecordView{*day, *month, line.substr(pos)};
}

std::optional<RecordVariables> parseRecordLine(std::string_view line) {
    const std::optional<RecordView> record = readRecordView(line);
    if (!record) {
        return std::nullopt;
    }
    return RecordVariables{record->recordDay, record->recordMonth, std::string(record->recordText)};
}

bool RecordReader::ReadNextRecord(RecordVariables& vars) {
    while (next_ < lines_.size()) {
        if (std::optional<RecordVariables> record = parseRecordLine(lines_[next_++])) {
            vars = std::move(*record);
            return true;
        }
    }
    return false;
}

std::optional<PackedLines> readRecordLines() {
    // The same split as the whole-list load, so the master list and the day lists agree on what
    // a line is; an empty line is never a record.
    FileContent content = readWholeFile(hostPath(reminderFilePath));
    if (!content.bytes) {
        return std::nullopt;
    }
    return splitNonEmptyInPlace(std::move(*content.bytes)).lines;
}

bool forEachRecord(RecordVariables& vars,
                   const std::function<void(const RecordVariables&)>& onRecord) {
    const std::optional<PackedLines> lines = readRecordLines();
    if (!lines) {
        return false;
    }
    forEachRecordIn(*lines, vars,
                    [&](const RecordVariables& record, std::size_t) { onRecord(record); });
    return true;
}

void forEachRecordIn(const PackedLines& lines, RecordVariables& vars,
                     const std::function<void(const RecordVariables&, std::size_t)>& onRecord) {
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (const std::optional<RecordView> record = readRecordView(lines[line])) {
            vars.recordDay = record->recordDay;
            vars.recordMonth = record->recordMonth;
            // Into the text's own buffer, which soon holds any line without growing.
            vars.recordText.assign(record->recordText);
            onRecord(vars, line);
        }
    }
}

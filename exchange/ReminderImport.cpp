#include "exchange/ReminderImport.h"

#include "data/Collation.h"
#include "data/NewReminder.h"
#include "data/RecordReader.h"
#include "data/StringListFile.h"

#include <string>
#include <unordered_set>

namespace exchange {
namespace {

// A reminder as the window reads it: "1 1 Nový rok" and "  1  1 Nový rok" are one.
std::string keyOf(std::string_view line) {
    const std::optional<RecordView> record = readRecordView(line);
    // Built by appending: GCC 12 warns falsely about "text" + std::string at -O2.
    std::string key;
    if (record) {
        key += std::to_string(record->recordDay);
        key += '.';
        key += std::to_string(record->recordMonth);
    }
    key += '|';
    key += record ? record->recordText : line;
    return key;
}

// The file's lines with the imported ones that it does not hold among them, in the master
// list's order.
class ImportList final : public ReminderFile::List {
public:
    ImportList(const PackedLines& file, std::vector<std::string> lines)
        : wanted_(std::move(lines)) {
        take(file);
    }

    const PackedLines& linesToSave() const override { return merged_; }
    // Someone else wrote the file meanwhile: their lines as they are now, and of the imported
    // ones those that they do not hold.
    void carry(const LineBase&, const PackedLines& incoming) override { take(incoming); }

    std::size_t added() const { return added_; }

private:
    void take(const PackedLines& file) {
        std::unordered_set<std::string> held;
        for (const std::string_view line : file) {
            held.insert(keyOf(line));
        }
        PackedLines all = file;
        added_ = 0;
        for (const std::string& line : wanted_) {
            if (held.insert(keyOf(line)).second) {
                all.push_back(line);
                ++added_;
            }
        }
        merged_ = sortedLines(std::move(all)).lines;
    }

    const std::vector<std::string> wanted_;
    PackedLines merged_;
    std::size_t added_ = 0;
};

} // namespace

ImportCounts addToReminderFile(PreparedReminders& reminders,
                               const std::vector<ImportedEntry>& entries) {
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const ImportedEntry& entry : entries) {
        lines.push_back(composeReminderLine({entry.day, entry.month}, entry.text));
    }
    ImportList list(reminders.lines, std::move(lines));
    if (list.added() > 0) {
        reminders.file.save(list);
    }
    return {list.added(), entries.size() - list.added()};
}

} // namespace exchange

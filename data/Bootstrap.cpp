#include "data/Bootstrap.h"

#include "data/Collation.h"
#include "data/Paths.h"
#include "data/SideWork.h"
#include "data/StringListFile.h"
#include "data/Text.h"

#include <filesystem>
#include <functional>
#include <new>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// A file that appears while the start creates one (a sync tool, a second start) is read
// instead, on one of this many rounds at most.
constexpr int readsWhileChanging = 5;

// Runs beside on a thread of its own while here runs on this one, and throws what either threw
// once both have ended, here's failure first.
void runBeside(const std::function<void()>& beside, const std::function<void()>& here) {
    SideWork work(beside);
    try {
        here();
    } catch (...) {
        try {
            work.wait();
        } catch (...) {
            // The failure told is here's.
        }
        throw;
    }
    work.wait();
}

// The file's lines as read and without the empty ones, the base of those lines, what the file
// held, and whether the lines are in the program's order. The lines are split in the bytes' own
// buffer, which is the larger part of what a big file costs.
struct ReadLines {
    PackedLines lines;
    bool inOrder = false;
    // The file holds exactly these lines, as a save writes them.
    bool asSaved = false;
};

ReadLines linesOfFile(std::optional<std::string>& bytes, FileVersion& read, LineBase& base,
                      const std::function<void(const PackedLines&)>& besideTheCheck) {
    read = versionOf(*bytes);
    SplitInPlace split = splitNonEmptyInPlace(std::move(*bytes));
    bytes.reset();
    // The base is a multiset: it is made from the lines in the order read, beside the check of
    // that order, which only reads them too; so does what the caller makes of them, for a file
    // of many lines.
    SideWork taking(besideTheCheck ? [&] { besideTheCheck(split.lines); } : std::function<void()>(),
                    split.lines.size() >= linesWorthASideThread);
    bool inOrder = false;
    runBeside([&] { base = LineBase::of(split.lines); },
              [&] { inOrder = linesInOrder(split.lines); });
    taking.wait();
    return {std::move(split.lines), inOrder, split.asSaved};
}

// The start's list as the reminder file is saved from it. The start has made no change of its
// own: a change someone made meanwhile is taken as it is.
class StartList final : public ReminderFile::List {
public:
    explicit StartList(PreparedReminders& master) : master_(master) {}
    const PackedLines& linesToSave() const override { return master_.lines; }
    void carry(const LineBase&, const PackedLines& incoming) override {
        static_cast<SortedLines&>(master_) = sortedLines(incoming);
        master_.readOrder.clear();
        master_.tookOtherLines = true;
    }

private:
    PreparedReminders& master_;
};

// The lines were read, so the run can go on with them if the file cannot be rewritten; the first
// change the user saves reports that failure.
void saveInOrder(PreparedReminders& prepared, StartList& list) {
    prepared.fileHoldsLines = true;
    try {
        prepared.file.save(list);
    } catch (const FileError&) {
        prepared.fileHoldsLines = false;
    }
}

// The legacy file goes only once its lines are safely in the new one. When they cannot be
// saved, the empty file made for them goes too, or the next start would never import them.
void importLegacyFile(const fs::path& created, const PackedLines& master) {
    try {
        replaceWholeFile(created, joinLines(master));
    } catch (const FileError& failure) {
        std::error_code ignored;
        if (fs::file_size(created, ignored) == 0) {
            fs::remove(created, ignored);
        }
        throw StartupError(failure.what());
    }
    std::error_code ignored;
    fs::remove(hostPath(legacyReminderFilePath), ignored);
}

// The start's own save only put the lines in order: the copies are judged as if the file had just
// been read.
void takeConflictCopies(PreparedReminders& prepared, StartList& list) {
    if (!prepared.fileHoldsLines) {
        return; // the file could not be written: the copies stay for a save that can
    }
    prepared.file.loaded(prepared.file.onDisk(), prepared.file.base());
    prepared.copies = prepared.file.takeConflictCopies(list);
}

PreparedReminders
loadOrCreateReminderFile(const std::function<void(const PackedLines&)>& besideTheCheck) {
    removeStaleTemporaries(hostPath(reminderFilePath));
    // The file may appear while the start looks for it (a sync tool, a second start): then it
    // is read on the next round, never overwritten.
    for (int round = 0;; ++round) {
        const fs::path file = hostPath(reminderFilePath);
        FileContent content = readSettledFile(file);
        if (content.bytes) {
            FileVersion read;
            LineBase base;
            PreparedReminders prepared;
            prepared.file = ReminderFile(file);
            ReadLines lines = linesOfFile(content.bytes, read, base, besideTheCheck);
            prepared.file.loaded(read, std::move(base));
            prepared.lines = std::move(lines.lines);
            if (!lines.inOrder) {
                prepared.unsorted = true;
                return prepared;
            }
            // A file already in order is not touched.
            StartList list(prepared);
            if (lines.asSaved) {
                prepared.fileHoldsLines = true;
            } else {
                saveInOrder(prepared, list);
            }
            takeConflictCopies(prepared, list);
            return prepared;
        }
        if (!content.missing()) {
            // Starting with an empty list would soon save that empty list over the file.
            throw StartupError(readFailure(file, content.error));
        }

        const FileContent legacy = readWholeFile(hostPath(legacyReminderFilePath));
        SortedLines master;
        if (legacy.bytes) {
            master = masterListOf(*legacy.bytes);
        }
        createFolder(hostPath(dataDirectoryPath));
        const fs::path created = hostPath(reminderFilePath);
        if (const std::error_code error = createEmptyFile(created)) {
            if (error == std::errc::file_exists && round + 1 < readsWhileChanging) {
                continue;
            }
            throw StartupError(saveFailure(created, error));
        }
        PreparedReminders prepared;
        prepared.file = ReminderFile(created);
        if (legacy.bytes) {
            importLegacyFile(created, master.lines);
            prepared.file.loaded(versionOf(joinLines(master.lines)), LineBase::of(master.lines));
        } else {
            prepared.file.loaded(versionOf(""), {});
        }
        static_cast<SortedLines&>(prepared) = std::move(master);
        prepared.fileHoldsLines = true;
        StartList list(prepared);
        takeConflictCopies(prepared, list);
        return prepared;
    }
}

} // namespace

void createFolder(const fs::path& folder) {
    std::error_code error;
    fs::create_directories(folder, error);
    std::error_code ignored;
    if (fs::is_directory(folder, ignored)) {
        return;
    }
    if (fs::exists(folder, ignored)) {
        error = std::make_error_code(std::errc::file_exists);
    } else if (fs::is_symlink(fs::symlink_status(folder, ignored))) {
        error = FileProblem::danglingLink;
    } else if (!error) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    throw StartupError(text::fromUtf8("Priečinok ") + displayPath(folder) +
                       text::fromUtf8(" sa nepodarilo vytvoriť: ") + failureReason(error) + ".");
}

SortedLines masterListOf(std::string_view bytes) {
    return sortedLines(splitPackedLines(bytes, EmptyLines::drop));
}

namespace {

// A file too big for this machine: say so rather than end without a word.
template <class Work> auto reportingMemory(Work work) {
    try {
        return work();
    } catch (const std::bad_alloc&) {
        throw StartupError(readFailure(hostPath(reminderFilePath),
                                       std::make_error_code(std::errc::not_enough_memory)));
    }
}

} // namespace

PreparedReminders readReminderFile(const std::function<void(const PackedLines&)>& besideTheCheck) {
    return reportingMemory([&] { return loadOrCreateReminderFile(besideTheCheck); });
}

void sortReminderFile(PreparedReminders& read) {
    reportingMemory([&read] {
        std::vector<std::size_t> order = stableOrder(sortKeys(read.lines));
        if (!order.empty()) {
            read.lines = read.lines.permuted(order);
            read.reordered = true;
            read.readOrder = std::move(order);
        }
        read.unsorted = false;
        StartList list(read);
        saveInOrder(read, list);
        takeConflictCopies(read, list);
    });
}

PreparedReminders prepareReminderFile() {
    PreparedReminders prepared = readReminderFile();
    if (prepared.unsorted) {
        sortReminderFile(prepared);
    }
    return prepared;
}

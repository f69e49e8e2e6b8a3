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

// The master list of the file's bytes with its base, whether the file holds exactly that list
// as a save writes it, and what the file held. The lines are split in the bytes' own buffer,
// which is the larger part of what a big file costs.
SortedLines masterListOfFile(std::optional<std::string>& bytes, bool& written, FileVersion& read,
                             LineBase& base) {
    read = versionOf(*bytes);
    SplitInPlace split = splitNonEmptyInPlace(std::move(*bytes));
    bytes.reset();
    // The base is a multiset: it is made from the lines in the order read, beside the check of
    // that order, which only reads them too.
    bool inOrder = false;
    runBeside([&] { base = LineBase::of(split.lines); },
              [&] { inOrder = linesInOrder(split.lines); });
    SortedLines master =
        inOrder ? SortedLines{std::move(split.lines)} : sortedLines(std::move(split.lines));
    written = split.asSaved && !master.reordered;
    return master;
}

// The start's list as the reminder file is saved from it. The start has made no change of its
// own: a change someone made meanwhile is taken as it is.
class StartList final : public ReminderFile::List {
public:
    explicit StartList(SortedLines& master) : master_(master) {}
    const PackedLines& linesToSave() const override { return master_.lines; }
    void carry(const LineBase&, const PackedLines& incoming) override {
        master_ = sortedLines(incoming);
    }

private:
    SortedLines& master_;
};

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

PreparedReminders loadOrCreateReminderFile() {
    removeStaleTemporaries(hostPath(reminderFilePath));
    // The file may appear while the start looks for it (a sync tool, a second start): then it
    // is read on the next round, never overwritten.
    for (int round = 0;; ++round) {
        const fs::path file = hostPath(reminderFilePath);
        FileContent content = readSettledFile(file);
        if (content.bytes) {
            bool written = false;
            FileVersion read;
            PreparedReminders prepared;
            prepared.file = ReminderFile(file);
            LineBase base;
            static_cast<SortedLines&>(prepared) =
                masterListOfFile(content.bytes, written, read, base);
            prepared.file.loaded(read, std::move(base));
            // A file already in order is not touched. The lines were read, so the run can go on
            // with them if the file cannot be rewritten; the first change the user saves
            // reports that failure.
            prepared.fileHoldsLines = true;
            StartList list(prepared);
            if (!written) {
                try {
                    prepared.file.save(list);
                } catch (const FileError&) {
                    prepared.fileHoldsLines = false;
                }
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

PreparedReminders prepareReminderFile() {
    try {
        return loadOrCreateReminderFile();
    } catch (const std::bad_alloc&) {
        // A file too big for this machine: say so rather than end without a word.
        throw StartupError(readFailure(hostPath(reminderFilePath),
                                       std::make_error_code(std::errc::not_enough_memory)));
    }
}

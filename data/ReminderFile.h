#pragma once

// The reminder file as a list that others may change too: a hand edit, a sync tool, a script
// that appends a line. It remembers what the file held when the list last read or wrote it, so
// that a change someone else made is carried into the list rather than overwritten, and saves
// the list only over what it has seen. Conflict copies that a sync tool leaves beside the file
// are merged into it (see takeConflictCopies).

#include "data/CarriedChanges.h"
#include "data/PackedLines.h"
#include "data/SharedHistory.h"
#include "data/WholeFile.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ReminderFile {
public:
    // The list the file is saved from and that others' changes are carried into.
    class List {
    public:
        // The list's lines, which the file holds each followed by CR LF.
        virtual const PackedLines& linesToSave() const = 0;
        // Someone else changed the file from the lines of base to those of incoming: the list
        // takes incoming with its own changes since base carried onto it.
        virtual void carry(const LineBase& base, const PackedLines& incoming) = 0;

    protected:
        ~List() = default;
    };

    explicit ReminderFile(std::filesystem::path file) : file_(std::move(file)) {}

    // The file held onDisk when the list was made of the lines base describes. Whether another
    // computer has those lines too is not known.
    void loaded(FileVersion onDisk, LineBase base);
    // What the file held when the list last read or wrote it.
    const FileVersion& onDisk() const { return known_; }
    const LineBase& base() const { return base_; }
    const std::filesystem::path& path() const { return file_; }

    // How a look at the file went.
    enum class Look {
        unchanged, // it holds what the list last read or wrote, or cannot be read now
        carried,   // someone else changed it, and the list took the change
        busy,      // a program is writing it right now: look again once it is done
    };
    // Carries a change someone else made into the list; never waits for a writer.
    Look takeOutsideChange(List& list);
    // The lines the last look carried in, split as a read of the file splits them, while the
    // file holds them as far as this object knows (nothing was read or written since), so that
    // what is made of the file next need not read it again. Given once.
    std::optional<PackedLines> takeLinesCarried();

    // What the list holds back for the next save that succeeds, by the tags the list gives its
    // entries (0 for none). A save that succeeds leaves nothing waiting.
    struct Waiting {
        // The entry of a new reminder whose save failed: saving the reminder again, corrected or
        // not, writes that entry rather than adding a second one.
        std::int64_t newEntry = 0;
        // The entries deleted in review since the file was last written, with their tags, so
        // that bringing them back restores the very entries.
        struct Entries {
            std::vector<std::string> lines;
            std::vector<std::int64_t> tags;
        } deleted;
    };
    Waiting& waiting() { return waiting_; }

    // Writes the list over the file. A change someone else made since the list last read or
    // wrote the file, also one made while this save runs, is carried into the list first and
    // saved with it; a program that is writing the file is waited for. Throws FileError, with
    // the file left whole, when the file cannot be written, or when other programs changed it
    // at every try for a few seconds. Conflict copies are left as they are. Nothing waits after
    // a save that succeeds.
    void save(List& list);

    // What a look at the conflict copies beside the file did.
    struct CopiesTaken {
        // Copies merged into the file, or found to hold nothing it lacks, and removed.
        int copies = 0;
        // Lines that the merge brought into the list: reminders from the other computer.
        int reminders = 0;
        // Copies that hold no reminders (something else under such a name), left as they are;
        // each is named once.
        std::vector<std::filesystem::path> refused;
        // The file or a copy is being written: look again once that is done.
        bool busy = false;
        // A copy waits for the other computer, which can merge it better: look again then. Each
        // time is told once.
        std::optional<std::chrono::steady_clock::time_point> lookAgainAt;
    };
    // Merges the conflict copies of the file into it and into the list, and removes them.
    //
    // A line of a copy that the file lacks is added unless the list itself deleted it since it
    // last took the file from another computer; a line that the file has is deleted where the
    // other computer deleted it. Both are judged against the version both computers started
    // from, as far as this computer's history tells it (SharedHistory): a list that has saved
    // nothing merges at once; one that saved merges at once when it can tell which of its saves
    // the other computer had, and otherwise the copy waits a while (setCopyPatience) for the
    // other computer, which can. A copy that holds nothing the file lacks (the other computer
    // merged it already, or it equals the file) is removed without a merge. The list keeps its
    // own unsaved changes. Never throws: what cannot be done now stays for the next look.
    CopiesTaken takeConflictCopies(List& list);

    // What one look at the file and the copies beside it found.
    struct OutsideLook {
        CopiesTaken copies;
        // The list took someone else's lines, from the file or from a copy.
        bool carried = false;
        // Half of what another program writes was not taken: look again once it is done.
        bool lookAgain = false;
    };
    // The conflict copies first, as sync tools leave them with the file, then the file itself
    // (takeConflictCopies, takeOutsideChange). Never waits for a writer, never throws.
    OutsideLook lookOutside(List& list);

    // How long a copy waits for the other computer before the list merges it itself.
    void setCopyPatience(std::chrono::milliseconds patience) { copyPatience_ = patience; }

private:
    bool differs(const FileContent& content) const;
    // The tries of save until one replaced the file.
    void replace(List& list);
    // One try: what the file holds now carried in, the list written over it. Gives whether it
    // replaced the file and, when someone else's change came in with what it displaced and
    // must be saved too, what that was.
    Replacement saveOnce(List& list);
    // Gives the lines carried in.
    PackedLines carryIn(List& list, std::string bytes);

    // The list took lines from outside, changed from before: from a file that someone renamed
    // into place, as sync tools bring another computer's version (and some editors save), or one
    // written in place (an appender, an editor on this computer), which is this computer's own.
    void tookFromOutside(const LineBase& before, bool replaced);
    // The list's lines, changed from before, were just written.
    void wrote(const LineBase& before);
    // Whether the file was replaced since the list last read or wrote it.
    bool replacedSinceKnown() const;
    // Merges one conflict copy, if one is to be merged now, and removes those that hold
    // nothing to merge; true when it merged one.
    bool takeOneConflictCopy(List& list, CopiesTaken& taken);

    std::filesystem::path file_;
    FileVersion known_;
    LineBase base_;
    std::optional<FileIdentity> knownIdentity_;
    SharedHistory history_;
    Waiting waiting_;

    std::chrono::milliseconds copyPatience_ = std::chrono::minutes(3);
    // When each copy was first seen, and the version of each refused copy that was named.
    std::map<std::filesystem::path, std::chrono::steady_clock::time_point> copiesSeen_;
    std::map<std::filesystem::path, FileVersion> refusedCopies_;
    std::optional<std::chrono::steady_clock::time_point> toldLookAgainAt_;
    // The lines of the file's version that the last look carried in.
    struct LinesCarried {
        FileVersion version;
        PackedLines lines;
    };
    std::optional<LinesCarried> linesCarried_;
};

#pragma once

// The reminder file as a list that others may change too: a hand edit, a sync tool, a script
// that appends a line. It remembers what the file held when the list last read or wrote it, so
// that a change someone else made is carried into the list rather than overwritten, and saves
// the list only over what it has seen. Conflict copies that a sync tool leaves beside the file
// are merged into it (see takeConflictCopies).

#include "CarriedChanges.h"
#include "PackedLines.h"
#include "WholeFile.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ReminderFile {
public:
    // The list the file is saved from and that others' changes are carried into.
    class List {
    public:
        // The list as the file holds it: every line followed by CR LF.
        virtual std::string bytes() const = 0;
        // What the list's own changes will be measured against once the file holds bytes().
        virtual LineBase base() const = 0;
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

    // Writes the list over the file. A change someone else made since the list last read or
    // wrote the file, also one made while this save runs, is carried into the list first and
    // saved with it; a program that is writing the file is waited for. Throws FileError, with
    // the file left whole, when the file cannot be written, or when other programs changed it
    // at every try for a few seconds. Conflict copies are left as they are.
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
    // last took the file from outside; a line that the file has is deleted where the other
    // computer deleted it: both are judged against the version the list last took from another
    // computer before its own last save, when it knows one. A copy waits a while when the list
    // cannot tell that: when its last save followed one of its own, so that the other computer,
    // which took that save, judges better. A copy the other computer merged already (the file
    // then holds the changes of the list's last save) is removed without a merge. The list keeps
    // its own unsaved changes. Never throws: what cannot be done now stays for the next look.
    CopiesTaken takeConflictCopies(List& list);

    // How long a copy waits for the other computer before the list merges it itself.
    void setCopyPatience(std::chrono::milliseconds patience) { copyPatience_ = patience; }

private:
    bool differs(const FileContent& content) const;
    // One try: what the file holds now carried in, the list written over it. Gives whether it
    // replaced the file and, when someone else's change came in with what it displaced and
    // must be saved too, what that was.
    Replacement saveOnce(List& list);
    void carryIn(List& list, const std::string& bytes);

    // The list took lines from outside. From a file that someone renamed into place (as sync
    // tools bring another computer's version) the lines count as shared with that computer;
    // from one written in place (an appender, an editor on this computer), not.
    void tookFromOutside(const LineBase& lines, bool replaced);
    // The list's lines, changed from before, were just written.
    void wrote(const LineBase& before);
    // Whether the file was replaced since the list last read or wrote it.
    bool replacedSinceKnown() const;

    enum class CopyAction { merge, drop, wait };
    CopyAction actionFor(const FileVersion& copy, const FileVersion& file, const PackedLines& now,
                         std::chrono::steady_clock::time_point seen) const;
    // What a merge judges deletions against.
    std::shared_ptr<const LineBase> mergeAncestor() const;

    std::filesystem::path file_;
    FileVersion known_;
    LineBase base_;
    std::optional<FileIdentity> knownIdentity_;

    // The lines last taken from another computer; null while none were.
    std::shared_ptr<const LineBase> shared_;
    // Whether base_ is those very lines: nothing was saved since.
    bool baseShared_ = false;
    // The lines the list's saves removed since it last took lines from another computer.
    std::vector<std::size_t> removedSinceShared_;
    struct LastSave {
        FileVersion version;
        // The shared lines at the time; null: none were known.
        std::shared_ptr<const LineBase> shared;
        // Whether the save changed the shared lines themselves.
        bool fromShared = false;
        std::vector<std::size_t> added;
        std::vector<std::size_t> removed;
    };
    std::optional<LastSave> lastSave_;

    std::chrono::milliseconds copyPatience_ = std::chrono::minutes(3);
    // When each copy was first seen, and the version of each refused copy that was named.
    std::map<std::filesystem::path, std::chrono::steady_clock::time_point> copiesSeen_;
    std::map<std::filesystem::path, FileVersion> refusedCopies_;
    std::optional<std::chrono::steady_clock::time_point> toldLookAgainAt_;
};

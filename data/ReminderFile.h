#pragma once

// The reminder file as a list that others may change too: a hand edit, a sync tool, a script
// that appends a line. It remembers what the file held when the list last read or wrote it, so
// that a change someone else made is carried into the list rather than overwritten, and saves
// the list only over what it has seen.

#include "CarriedChanges.h"
#include "PackedLines.h"
#include "WholeFile.h"

#include <filesystem>
#include <string>
#include <utility>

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

    // The file held onDisk when the list was made of the lines base describes.
    void loaded(FileVersion onDisk, LineBase base) {
        known_ = onDisk;
        base_ = std::move(base);
    }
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
    // at every try for a few seconds.
    void save(List& list);

private:
    bool differs(const FileContent& content) const;
    // One try: what the file holds now carried in, the list written over it. Gives whether it
    // replaced the file and, when someone else's change came in with what it displaced and
    // must be saved too, what that was.
    Replacement saveOnce(List& list);
    void carryIn(List& list, const std::string& bytes);

    std::filesystem::path file_;
    FileVersion known_;
    LineBase base_;
};

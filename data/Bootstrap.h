#pragma once

// Preparing the reminder file at start-up: make sure the data folder and the file exist,
// import a reminder file left by an earlier installation on drive C, and drop empty lines.

#include "data/CarriedChanges.h"
#include "data/Collation.h"
#include "data/Paths.h"
#include "data/ReminderFile.h"
#include "data/WholeFile.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The program cannot start on its reminders: the data folder cannot be created, or the reminder
// file can be neither read nor created. what() is a Slovak message in Windows-1250 naming the
// path and the reason. The file is never overwritten in that case.
class StartupError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Creates folder and the folders above it where missing; throws StartupError, with the reason
// in Slovak, when it is not there afterwards.
void createFolder(const std::filesystem::path& folder);

// The master list at start-up, and what the reminder file held once the start was done with it.
struct PreparedReminders : SortedLines {
    // What the file held once the start was done with it, and the lines that the user's changes
    // will be measured against: the lines as the start read them.
    ReminderFile file{hostPath(reminderFilePath)};
    // The file holds exactly these lines, as a save writes them: it was in order and is left
    // untouched, or the start has just written them. What reads the file would read them.
    bool fileHoldsLines = false;
    // The conflict copies beside the file that the start merged into it, for the window to tell.
    ReminderFile::CopiesTaken copies;
    // The lines are held as the file had them, out of order: sortReminderFile is yet to run, and
    // nothing else here is final until it has.
    bool unsorted = false;
    // Where each line stood in the file as read, once the start has sorted them (line i was read
    // at readOrder[i]); empty when they kept their places or came from someone else's save.
    std::vector<std::size_t> readOrder;
    // The list took lines that someone saved while the start read, or that conflict copies held.
    bool tookOtherLines = false;
};

// The master list's content at start-up. Loads the reminder file, or imports and then deletes
// the legacy file when the data folder holds none, or creates an empty one; the list comes back
// sorted and without empty lines (a line of blanks stays). The file is rewritten with that list
// only when its bytes differ, and never replaced when it cannot be read, nor over a change that
// someone made while the start read it: the start takes that change. Temporaries left beside it by
// a save that was killed are removed first. Conflict copies that a sync tool left beside the file
// are merged into it last: the start knows nothing of what the two computers shared, so every
// line of a copy that the file lacks is added.
PreparedReminders prepareReminderFile();

// prepareReminderFile in two halves, so that the start can show the file's lines before they are
// sorted. The first does all of it for a file in order, a new or an imported one; a file out of
// order is only read and split, its lines held as read with unsorted set. A file that is read has
// its lines, as read, given to besideTheCheck while their order is checked; what it makes of them
// holds for the lines the start gives unless they are others (tookOtherLines).
PreparedReminders
readReminderFile(const std::function<void(const PackedLines&)>& besideTheCheck = {});
// The second half for a file read out of order: sorts its lines, saves the file in that order and
// takes the conflict copies.
void sortReminderFile(PreparedReminders& read);

// What the master list makes of a reminder file: its lines without the empty ones, sorted.
SortedLines masterListOf(std::string_view bytes);

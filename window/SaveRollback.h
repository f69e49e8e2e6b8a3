#pragma once

// A save of the master list that fails changes nothing but the message: the handler puts back
// what its change took out of the master list and takes out what it added, so that the master
// list, the lists and the file agree, and nothing the user was told is unsaved reaches the file
// with a later save.

#include "data/CarriedChanges.h"
#include "platform/controls/CheckListBox.h"

#include <string>
#include <vector>

// The tags of the marked lines, for marking them again once the list has been rebuilt.
std::vector<platform::LineTag> markedTags(const platform::CheckListBox& list);
void markTags(platform::CheckListBox& list, const std::vector<platform::LineTag>& tags);

// The failed save may have taken in someone else's change first, and that may have removed a
// line the handler has just put back. Of the lines put back (by tag), those the file holds fewer
// times than the master list and the lines waiting aside (review's deletions) together go again.
// Gives whether any went.
bool dropLinesTheFileLacks(platform::CheckListBox& master, const LineBase& file,
                           const std::vector<std::string>& waiting,
                           const std::vector<platform::LineTag>& putBack);

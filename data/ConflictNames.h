#pragma once

// When two computers change a synced file before they sync, the sync tool keeps one version under
// the file's name and saves the other beside it as a conflict copy. These are the names the usual
// tools give such a copy of PAMATAJ.ANO, letter case aside:
//   PAMATAJ.sync-conflict-20240131-120000-ABCDEFG.ANO         Syncthing
//   PAMATAJ (conflicted copy 2024-01-31 120000).ANO            Nextcloud, ownCloud
//   PAMATAJ (conflicted copy jana 2024-01-31 120000).ANO       the same, with the user's name
//   PAMATAJ_conflict-20240131-120000.ANO                       Nextcloud and ownCloud before 2.5
//   PAMATAJ (Jana's conflicted copy 2024-01-31).ANO            Dropbox, also with " (1)" inside
//   PAMATAJ (SFConflict jana@example.com 2024-01-31-12-00-00).ANO   Seafile
// A copy of a copy (Syncthing names one with a second marker) counts too.

#include <filesystem>
#include <string_view>
#include <vector>

// Whether entry, a name in the folder of the file named fileName, is a conflict copy of it.
bool isConflictCopyName(std::string_view entry, std::string_view fileName);

// The conflict copies of file in its folder, sorted by name. A folder that cannot be read has
// none.
std::vector<std::filesystem::path> conflictCopiesOf(const std::filesystem::path& file);

// The data folder under a sync tool: nothing of the program's own goes into it but the two files
// and the short-lived temporary of a save, which the usual tools skip by its name; a temporary
// that a tool syncs all the same is known on the other computer and removed there; conflict
// copies of the settings file go, the file's own version winning.

#include "data/Bootstrap.h"
#include "data/Paths.h"
#include "data/ReminderFile.h"
#include "data/Settings.h"
#include "data/StringListFile.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fnmatch.h>
#include <functional>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

const fs::path reminders = "DATA/PAMATAJ.ANO";

// The name of the temporary that a save of the reminder file writes, seen while it is there.
std::string temporaryOfASave() {
    std::string seen;
    replaceWholeFileSeeing(reminders, "  2  5 Plyn\r\n", [&](const FileContent&) {
        for (const std::string& name : namesIn("DATA")) {
            if (name != "PAMATAJ.ANO") {
                seen = name;
            }
        }
        return SinceRead::unchanged;
    });
    return seen;
}

// A process number that no process has now.
int endedProcess() {
    const pid_t child = fork();
    if (child == 0) {
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<int>(child);
}

} // namespace

TEST(SyncedFolder, TheTemporaryOfASaveHasANameTheUsualSyncToolsSkip) {
    TempWorkDir dir;
    dir.write(reminders, "  1  5 Mama\r\n");
    const std::string temporary = temporaryOfASave();
    ASSERT_FALSE(temporary.empty()) << "no temporary was seen";
    // What each tool leaves out of its sync, by its own documentation or its default list.
    struct Tool {
        const char* name;
        const char* skips;
    };
    const Tool tools[] = {
        {"Syncthing, its own temporaries", "~syncthing~*"},
        {"Nextcloud and ownCloud, sync-exclude.lst", "~*.tmp"},
        {"Dropbox, temporary files", "~*.tmp"},
        {"Seafile, office temporaries", "*.tmp"},
    };
    for (const Tool& tool : tools) {
        EXPECT_EQ(fnmatch(tool.skips, temporary.c_str(), 0), 0) << tool.name << ": " << temporary;
    }
    EXPECT_EQ(namesIn("DATA"), Lines{"PAMATAJ.ANO"});
}

TEST(SyncedFolder, ATemporaryFromAnotherComputerGoesAndThisOnesRunningSaveKeepsItsOwn) {
    TempWorkDir dir;
    dir.write(reminders, "  1  5 Mama\r\n");
    dir.write("DATA/NASTAV.ANO", "1 1");
    // "~syncthing~PAMATAJ.ANO.<computer>.<process>.<serial>.tmp"
    const std::string seen = temporaryOfASave();
    const std::string prefix = "~syncthing~PAMATAJ.ANO.";
    ASSERT_TRUE(seen.starts_with(prefix)) << seen;
    const std::string computer =
        seen.substr(prefix.size(), seen.find('.', prefix.size()) - prefix.size());
    ASSERT_EQ(computer.size(), 8u) << seen;
    std::string other = computer;
    other[0] = other[0] == '0' ? '1' : '0';
    const std::string running = std::to_string(getppid());
    const std::string ended = std::to_string(endedProcess());

    struct Case {
        std::string name;
        bool kept;
    };
    const std::vector<Case> cases = {
        {prefix + other + "." + running + ".1.tmp", false}, // synced from the other
        {prefix + other + "." + ended + ".2.tmp", false},
        {"~syncthing~NASTAV.ANO." + other + "." + running + ".3.tmp", false},
        {prefix + computer + "." + ended + ".4.tmp", false},  // a save that was killed
        {prefix + computer + "." + running + ".5.tmp", true}, // a save at work
        {"PAMATAJ.ANO." + ended + ".6.tmp", false},           // earlier versions' names
        // The sync tool's own temporaries, and names that only look alike.
        {"~syncthing~PAMATAJ.ANO.tmp", true},
        {".syncthing.PAMATAJ.ANO.tmp", true},
        {prefix + other + ".x.7.tmp", true},
        {prefix + ".8.9.tmp", true},
    };
    struct When {
        const char* what;
        std::function<void()> look;
    };
    const std::vector<When> whens = {
        {"at the start",
         [] {
             prepareReminderFile();
             readSettingsAtStartup();
         }},
        {"when the window looks at the folder",
         [] {
             ReminderFile file(reminders);
             file.loaded(versionOf("  1  5 Mama\r\n"), {});
             struct Quiet final : ReminderFile::List {
                 const PackedLines& linesToSave() const override { return none; }
                 PackedLines none;
                 void carry(const LineBase&, const PackedLines&) override {}
             } list;
             file.lookOutside(list);
             removeSettingsLeftovers();
         }},
    };
    for (const When& when : whens) {
        SCOPED_TRACE(when.what);
        Lines kept = {"NASTAV.ANO", "PAMATAJ.ANO"};
        for (const Case& c : cases) {
            dir.write("DATA" / fs::path(c.name), "  1  5 Ma");
            if (c.kept) {
                kept.push_back(c.name);
            }
        }
        std::sort(kept.begin(), kept.end());
        when.look();
        EXPECT_EQ(namesIn("DATA"), kept);
        for (const Case& c : cases) {
            std::error_code ignored;
            fs::remove("DATA" / fs::path(c.name), ignored);
        }
    }
}

TEST(SyncedFolder, ConflictCopiesOfTheSettingsGoAndTheFilesOwnVersionWins) {
    const std::string syncthing = "NASTAV.sync-conflict-20240131-120000-ABCDEFG.ANO";
    const std::string nextcloud = "NASTAV (conflicted copy 2024-01-31 120000).ANO";
    struct Case {
        const char* what;
        std::optional<std::string> file; // nothing: there is none
        std::function<void()> act;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"the start reads the file", "0 1", [] { readSettingsAtStartup(); }, "0 1"},
        {"the start makes the file", std::nullopt, [] { readSettingsAtStartup(); }, "1 1"},
        {"a check box writes the file", "0 1", [] { writeSettings(true, false); }, "1 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        fs::create_directories("DATA");
        if (c.file) {
            dir.write("DATA/NASTAV.ANO", *c.file);
        }
        dir.write("DATA" / fs::path(syncthing), "1 1");
        dir.write("DATA" / fs::path(nextcloud), "0 0");
        // Not a copy the program may remove: a folder under such a name.
        fs::create_directories("DATA/NASTAV (SFConflict jana 2024-01-31-12-00-00).ANO");
        c.act();
        EXPECT_EQ(dir.read("DATA/NASTAV.ANO"), c.after);
        EXPECT_EQ(namesIn("DATA"),
                  (Lines{"NASTAV (SFConflict jana 2024-01-31-12-00-00).ANO", "NASTAV.ANO"}));
    }
}

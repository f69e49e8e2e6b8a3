// Two computers share the data folder through a sync tool. When both changed the reminder file
// before they synced, the tool keeps one version under the file's name and leaves the other
// beside it as a conflict copy; the list merges the copy into the file and removes it. Nothing
// that either computer added may be lost, nothing that either deleted may come back.

#include "data/ConflictNames.h"
#include "data/ReminderFile.h"
#include "data/StringListFile.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

using Lines = std::vector<std::string>;

const fs::path reminders = "DATA/PAMATAJ.ANO";
const std::string syncthingCopy = "PAMATAJ.sync-conflict-20240131-120000-ABCDEFG.ANO";

// A reminder of day.5. with the text; the days keep the program's order plain to see.
std::string line(int day, const std::string& text) {
    return (day < 10 ? "  " : " ") + std::to_string(day) + "  5 " + text;
}

std::string fileOf(const Lines& lines) {
    return joinLines(lines);
}

Lines sorted(Lines lines) {
    std::sort(lines.begin(), lines.end());
    return lines;
}

Lines linesOf(const fs::path& file) {
    const FileContent content = readWholeFile(file);
    return content.bytes ? splitLines(*content.bytes, EmptyLines::drop) : Lines{};
}

// As sync tools bring the other computer's version: a file of its own renamed into place.
void renameInto(const fs::path& file, const std::string& bytes) {
    const fs::path fresh = file.string() + ".incoming";
    std::ofstream(fresh, std::ios::binary) << bytes;
    fs::rename(fresh, file);
}

// A list that is saved to the file and takes others' changes as the window's master list does.
class TestList final : public ReminderFile::List {
public:
    Lines lines;
    // Runs when the list takes someone else's lines, or is asked for its lines to save.
    std::function<void()> onCarry, onBytes;

    const PackedLines& linesToSave() const override {
        if (onBytes) {
            onBytes();
        }
        return packed_ = PackedLines(lines);
    }
    void carry(const LineBase& base, const PackedLines& incoming) override {
        lines = carryChanges(base, lines, incoming).lines;
        if (onCarry) {
            onCarry();
        }
    }

private:
    mutable PackedLines packed_;
};

// This computer's window over the shared folder, started on what the file holds.
struct Window {
    ReminderFile file{reminders};
    TestList list;

    Window() {
        const std::string bytes = readWholeFile(reminders).bytes.value_or("");
        list.lines = splitLines(bytes, EmptyLines::drop);
        file.loaded(versionOf(bytes), LineBase::of(list.lines));
        file.setCopyPatience(1h);
    }
    void look() { file.takeOutsideChange(list); }
    void save(const Lines& add, const Lines& remove = {}) {
        for (const std::string& gone : remove) {
            list.lines.erase(std::find(list.lines.begin(), list.lines.end(), gone));
        }
        list.lines.insert(list.lines.end(), add.begin(), add.end());
        file.save(list);
    }
    ReminderFile::CopiesTaken copies() { return file.takeConflictCopies(list); }
    ReminderFile::OutsideLook lookOutside() { return file.lookOutside(list); }
};

// What the sync tool does on the computer whose version lost: that version goes to the copy,
// and the other computer's takes its place.
void loseTo(const Lines& winner, const std::string& copy = syncthingCopy) {
    fs::rename(reminders, "DATA" / fs::path(copy));
    renameInto(reminders, fileOf(winner));
}

Lines without(Lines lines, const Lines& gone) {
    for (const std::string& each : gone) {
        lines.erase(std::find(lines.begin(), lines.end(), each));
    }
    return lines;
}

Lines with(Lines lines, const Lines& more) {
    lines.insert(lines.end(), more.begin(), more.end());
    return lines;
}

} // namespace

TEST(ConflictNames, EachToolsCopiesAreKnownAndNothingElse) {
    struct Case {
        const char* name;
        bool copy;
    };
    const Case cases[] = {
        {"PAMATAJ.sync-conflict-20240131-120000-ABCDEFG.ANO", true}, // Syncthing
        {"PAMATAJ.sync-conflict-20240131-120000.ANO", true},         // its oldest form
        {"PAMATAJ.sync-conflict-20240131-120000-ABCDEFG.sync-conflict-20240201-080000-"
         "HIJKLMN.ANO",
         true},                                                      // a copy of a copy
        {"pamataj.sync-conflict-20240131-120000-abcdefg.ano", true}, // letter case aside
        {"PAMATAJ (conflicted copy 2024-01-31 120000).ANO", true},   // Nextcloud, ownCloud
        {"PAMATAJ (conflicted copy jana 2024-01-31 120000).ANO", true},
        {"PAMATAJ_conflict-20240131-120000.ANO", true},            // before 2.5
        {"PAMATAJ (Jana's conflicted copy 2024-01-31).ANO", true}, // Dropbox
        {"PAMATAJ (Jana's conflicted copy 2024-01-31 (1)).ANO", true},
        {"PAMATAJ (SFConflict jana@example.com 2024-01-31-12-00-00).ANO", true}, // Seafile
        {"PAMATAJ.ANO", false},
        {"PAMATAJ.ANO.bak", false},
        {"PAMATAJ (copy).ANO", false},
        {"PAMATAJ.sync-conflict-2024.ANO", false},
        {"PAMATAJ.sync-conflict-20240131-120000-ABCDEFG.TXT", false},
        {"XPAMATAJ.sync-conflict-20240131-120000-ABCDEFG.ANO", false},
        {"NASTAV.sync-conflict-20240131-120000-ABCDEFG.ANO", false},
        // The sync tool's own temporary of a copy it fetches.
        {".syncthing.PAMATAJ.sync-conflict-20240131-120000-ABCDEFG.ANO.tmp", false},
        {"~syncthing~PAMATAJ.ANO.1a2b3c4d.12.1.tmp", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isConflictCopyName(c.name, "PAMATAJ.ANO"), c.copy) << c.name;
    }
    EXPECT_TRUE(isConflictCopyName("NASTAV (conflicted copy 2024-01-31 120000).ANO", "NASTAV.ANO"));
}

TEST(ConflictCopies, EachKindOfCopyIsMergedOrLeftAloneAndTheFileKeepsEveryLine) {
    const Lines file = {line(1, "Mama"), line(2, "Plyn")};
    struct Case {
        const char* what;
        std::string name;
        std::optional<std::string> bytes; // nothing: a folder by that name
        Lines expected;                   // what the file and the list hold afterwards
        int reminders;
        bool left;    // the copy stays
        bool refused; // and the window names it
    };
    const std::string kino = line(3, "Kino");
    const Lines merged = {line(1, "Mama"), line(2, "Plyn"), kino};
    const std::vector<Case> cases = {
        {"Syncthing", syncthingCopy, fileOf(with(file, {kino})), merged, 1, false, false},
        {"Nextcloud", "PAMATAJ (conflicted copy jana 2024-01-31 120000).ANO",
         fileOf(with(file, {kino})), merged, 1, false, false},
        {"ownCloud before 2.5", "PAMATAJ_conflict-20240131-120000.ANO", fileOf({kino}), merged, 1,
         false, false},
        {"Dropbox", "PAMATAJ (Jana's conflicted copy 2024-01-31).ANO", fileOf(with(file, {kino})),
         merged, 1, false, false},
        {"Seafile", "PAMATAJ (SFConflict jana@example.com 2024-01-31-12-00-00).ANO",
         fileOf(with(file, {kino})), merged, 1, false, false},
        {"a copy equal to the file", syncthingCopy, fileOf(file), file, 0, false, false},
        {"an empty copy", syncthingCopy, "", file, 0, false, false},
        {"a copy with CR-only lines", syncthingCopy,
         line(1, "Mama") + "\r" + kino + "\r" + line(2, "Plyn") + "\r", merged, 1, false, false},
        {"binary bytes", syncthingCopy, std::string("  3  5 Kino\0\x01\x02", 14), file, 0, true,
         true},
        {"text that is no list of reminders", syncthingCopy, "Zoznam nákupov\r\nchlieb\r\n", file,
         0, true, true},
        {"a folder", syncthingCopy, std::nullopt, file, 0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        dir.write(reminders, fileOf(file));
        const fs::path copy = "DATA" / fs::path(c.name);
        if (c.bytes) {
            dir.write(copy, *c.bytes);
        } else {
            fs::create_directories(copy / "inside");
        }
        const std::optional<FileIdentity> before = fileIdentity(reminders);
        Window window;
        const ReminderFile::CopiesTaken taken = window.copies();
        EXPECT_EQ(linesOf(reminders), c.expected);
        EXPECT_EQ(sorted(window.list.lines), sorted(c.expected));
        EXPECT_EQ(taken.reminders, c.reminders);
        EXPECT_EQ(fs::exists(copy), c.left);
        EXPECT_EQ(taken.refused, c.refused ? std::vector<fs::path>{copy} : std::vector<fs::path>{});
        if (c.expected == file) {
            EXPECT_EQ(fileIdentity(reminders), before) << "the file was rewritten for nothing";
        }
        // A copy left alone is named once, not at every look.
        EXPECT_TRUE(window.copies().refused.empty());
        EXPECT_EQ(fs::exists(copy), c.left);
    }
}

TEST(ConflictCopies, ACopyThatAppearsDuringASaveStaysUntilTheNextLookMergesIt) {
    const std::string late = "PAMATAJ (conflicted copy 2024-01-31 120001).ANO";
    const Lines file = {line(1, "Mama")};
    struct Case {
        const char* what;
        // Arms the hook that makes the second copy while the save runs; then saves.
        std::function<void(Window&, const std::function<void()>&)> save;
        // The look that merged the first copy merges the second one too.
        bool sameLook;
    };
    const std::vector<Case> cases = {
        {"while the merge of the first copy is written",
         [](Window& w, const std::function<void()>& make) {
             w.list.onCarry = make;
             w.copies();
         },
         true},
        {"while the list itself is saved",
         [](Window& w, const std::function<void()>& make) {
             w.list.onBytes = make;
             w.save({line(4, "Divadlo")});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        dir.write(reminders, fileOf(file));
        dir.write("DATA" / fs::path(syncthingCopy), fileOf(with(file, {line(2, "Plyn")})));
        Window window;
        // No other computer's window is there to merge them.
        window.file.setCopyPatience(0ms);
        bool made = false;
        c.save(window, [&] {
            if (!made) {
                made = true;
                dir.write("DATA" / fs::path(late), fileOf(with(file, {line(3, "Kino")})));
            }
        });
        window.list.onCarry = window.list.onBytes = nullptr;
        ASSERT_TRUE(made);
        EXPECT_EQ(dir.exists("DATA" / fs::path(late)), !c.sameLook);
        window.copies();
        EXPECT_EQ(namesIn("DATA"), Lines{"PAMATAJ.ANO"});
        const Lines all = linesOf(reminders);
        for (const std::string& each : {line(1, "Mama"), line(2, "Plyn"), line(3, "Kino")}) {
            EXPECT_EQ(std::count(all.begin(), all.end(), each), 1) << each;
        }
    }
}

TEST(ConflictCopies, NeitherComputersAdditionsAreLostNorItsDeletionsBack) {
    // Both computers start from the shared lines: this one's window took them from the other.
    const Lines shared = {line(1, "Mama"), line(2, "Plyn"), line(3, "Kino"), line(4, "Zubar")};
    // This computer deletes Plyn and adds Obed; the other deletes Kino, adds Lekar and edits
    // Zubar.
    const Lines mine = with(without(shared, {line(2, "Plyn")}), {line(5, "Obed")});
    const Lines theirs = with(without(shared, {line(3, "Kino"), line(4, "Zubar")}),
                              {line(6, "Lekar"), line(4, "Zubar o 8")});
    const Lines both =
        sorted({line(1, "Mama"), line(4, "Zubar o 8"), line(5, "Obed"), line(6, "Lekar")});
    struct Case {
        const char* what;
        // Brings the two versions together as the sync tool does on this computer.
        std::function<void(TempWorkDir&)> conflict;
    };
    const std::vector<Case> cases = {
        {"this computer's version lost: it is the copy", [&](TempWorkDir&) { loseTo(theirs); }},
        {"the other computer's version lost: its copy came",
         [&](TempWorkDir& dir) { dir.write("DATA" / fs::path(syncthingCopy), fileOf(theirs)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        dir.write(reminders, fileOf({line(1, "Mama")}));
        Window window;
        renameInto(reminders, fileOf(shared));
        window.look();
        window.save({line(5, "Obed")}, {line(2, "Plyn")});
        ASSERT_EQ(sorted(linesOf(reminders)), sorted(mine));
        c.conflict(dir);
        const ReminderFile::CopiesTaken taken = window.copies();
        EXPECT_EQ(sorted(linesOf(reminders)), both);
        EXPECT_EQ(sorted(window.list.lines), both);
        EXPECT_EQ(namesIn("DATA"), Lines{"PAMATAJ.ANO"});
        EXPECT_EQ(taken.copies, 1);
        // What the window did not hold before: the other computer's new and edited line, and in
        // the first case also theirs instead of its own.
        EXPECT_EQ(taken.reminders, 2);
    }
}

TEST(ConflictCopies, AWindowThatCannotTellWhatWasSharedLeavesTheCopyToTheOtherComputer) {
    const Lines shared = {line(1, "Mama"), line(2, "Plyn")};
    struct Case {
        const char* what;
        // What comes after a while: the other computer's merge, or nothing.
        std::function<void()> meanwhile;
        std::chrono::milliseconds patience;
        Lines expected;
    };
    // This computer added Obed, synced it, then added Kino; the other computer had meanwhile
    // deleted Obed and added Lekar. Its window knows Obed was shared, this one does not.
    const Lines mine = {line(1, "Mama"), line(2, "Plyn"), line(3, "Kino"), line(5, "Obed")};
    const Lines theirs = {line(1, "Mama"), line(2, "Plyn"), line(6, "Lekar")};
    const Lines merged = {line(1, "Mama"), line(2, "Plyn"), line(3, "Kino"), line(6, "Lekar")};
    const std::vector<Case> cases = {
        {"the other computer merges the copy and removes it",
         [&] {
             renameInto(reminders, fileOf(merged));
             fs::remove("DATA" / fs::path(syncthingCopy));
         },
         1h, merged},
        {"the other computer's merge comes before the copy goes",
         [&] { renameInto(reminders, fileOf(merged)); }, 1h, merged},
        // Nobody else merges it: after a while this window does by what it knows. It loses
        // nothing, but Obed, deleted on the other computer after this one's save, comes back.
        {"no other window", [] {}, 0ms, sorted(with(merged, {line(5, "Obed")}))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        dir.write(reminders, fileOf({line(1, "Mama")}));
        Window window;
        renameInto(reminders, fileOf(shared));
        window.look();
        window.save({line(5, "Obed")});
        window.save({line(3, "Kino")});
        loseTo(theirs);
        const ReminderFile::CopiesTaken first = window.copies();
        EXPECT_EQ(first.copies, 0);
        ASSERT_TRUE(first.lookAgainAt.has_value());
        EXPECT_GT(*first.lookAgainAt, std::chrono::steady_clock::now() + 59min);
        EXPECT_EQ(sorted(linesOf(reminders)), sorted(theirs)) << "the copy was merged at once";
        EXPECT_FALSE(window.copies().lookAgainAt.has_value()) << "the time is told once";

        c.meanwhile();
        window.file.setCopyPatience(c.patience);
        window.look();
        window.copies();
        EXPECT_EQ(sorted(linesOf(reminders)), sorted(c.expected));
        EXPECT_EQ(sorted(window.list.lines), sorted(c.expected));
        EXPECT_EQ(namesIn("DATA"), Lines{"PAMATAJ.ANO"});
    }
}

TEST(ConflictCopies, LinesAProgramHereWroteAreNeverTakenForDeletedElsewhere) {
    // A program on this computer adds a line the other computer never had: an appender writing
    // in place, or an editor saving by rename, as sync tools do. The copy lacks it: no deletion.
    struct Case {
        const char* what;
        std::function<void(TempWorkDir&, const std::string&)> write;
    };
    const std::vector<Case> cases = {
        {"written in place",
         [](TempWorkDir& dir, const std::string& bytes) { dir.write(reminders, bytes); }},
        {"renamed into place",
         [](TempWorkDir&, const std::string& bytes) { renameInto(reminders, bytes); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        dir.write(reminders, fileOf({line(1, "Mama")}));
        Window window;
        const Lines shared = {line(1, "Mama"), line(2, "Plyn")};
        renameInto(reminders, fileOf(shared));
        window.look();
        c.write(dir, fileOf(with(shared, {line(7, "Skript")})));
        window.look();
        window.save({}, {line(2, "Plyn")});
        window.file.setCopyPatience(0ms);
        loseTo(with(shared, {line(6, "Lekar")}));
        window.copies();
        EXPECT_EQ(sorted(linesOf(reminders)),
                  sorted({line(1, "Mama"), line(6, "Lekar"), line(7, "Skript")}));
        EXPECT_EQ(namesIn("DATA"), Lines{"PAMATAJ.ANO"});
    }
}

TEST(ConflictCopies, KnowingNothingSharedTheWindowAddsWhatCopiesHoldButNotWhatItDeleted) {
    // Nothing is known of what the computers shared: of a copy's lines, only those that the
    // window itself deleted count as deleted.
    TempWorkDir dir;
    dir.write(reminders, fileOf({line(1, "Mama"), line(3, "Kino")}));
    Window window;
    window.save({}, {line(3, "Kino")});
    // After its own save the window waits for the other computer; this one has no window.
    window.file.setCopyPatience(0ms);
    dir.write("DATA" / fs::path(syncthingCopy), fileOf({line(1, "Mama"), line(2, "Plyn")}));
    dir.write("DATA/PAMATAJ (conflicted copy 2024-01-31 120000).ANO",
              fileOf({line(3, "Kino"), line(4, "Zubar")}));
    const ReminderFile::CopiesTaken taken = window.copies();
    EXPECT_EQ(sorted(linesOf(reminders)),
              sorted({line(1, "Mama"), line(2, "Plyn"), line(4, "Zubar")}));
    EXPECT_EQ(taken.copies, 2);
    EXPECT_EQ(taken.reminders, 2);
    EXPECT_FALSE(taken.lookAgainAt.has_value());
}

TEST(ConflictCopies, ADeletionOfALineTheOtherComputerHadIsNotUndoneByItsCopy) {
    // This computer added Kino, synced it, then deleted it again; the other computer, which had
    // Kino, added Lekar meanwhile. Its copy holds Kino: the window tells by Kino that the other
    // computer had its first save, so the second one's deletion stands.
    TempWorkDir dir;
    dir.write(reminders, fileOf({line(1, "Mama")}));
    Window window;
    renameInto(reminders, fileOf({line(1, "Mama"), line(2, "Plyn")}));
    window.look();
    window.save({line(3, "Kino")});
    window.save({}, {line(3, "Kino")});
    loseTo({line(1, "Mama"), line(2, "Plyn"), line(3, "Kino"), line(6, "Lekar")});
    const ReminderFile::CopiesTaken taken = window.copies();
    EXPECT_EQ(taken.copies, 1);
    EXPECT_FALSE(taken.lookAgainAt.has_value());
    EXPECT_EQ(sorted(linesOf(reminders)),
              sorted({line(1, "Mama"), line(2, "Plyn"), line(6, "Lekar")}));
    EXPECT_EQ(namesIn("DATA"), Lines{"PAMATAJ.ANO"});
}

TEST(ConflictCopies, ALineThatCameAndWentBeforeTheConflictHoldsNoMergeUp) {
    // This computer added Kino, the other deleted it again, and both then changed the list
    // apart. Neither can tell whether the other had Kino, and neither needs to: both lack it.
    TempWorkDir dir;
    dir.write(reminders, fileOf({line(1, "Mama")}));
    Window window;
    renameInto(reminders, fileOf({line(1, "Mama"), line(2, "Plyn")}));
    window.look();
    window.save({line(3, "Kino")});
    renameInto(reminders, fileOf({line(1, "Mama"), line(2, "Plyn")}));
    window.look();
    window.save({line(5, "Obed")});
    loseTo({line(1, "Mama"), line(2, "Plyn"), line(6, "Lekar")});
    const ReminderFile::CopiesTaken taken = window.copies();
    EXPECT_EQ(taken.copies, 1);
    EXPECT_FALSE(taken.lookAgainAt.has_value()) << "the copy waits for the other computer";
    EXPECT_EQ(sorted(linesOf(reminders)),
              sorted({line(1, "Mama"), line(2, "Plyn"), line(5, "Obed"), line(6, "Lekar")}));
}

TEST(ConflictCopies, ALookTakesTheCopiesAndTheFileAndSaysWhatCameAndWhetherToLookAgain) {
    const Lines file = {line(1, "Mama"), line(2, "Plyn")};
    const std::string kino = line(3, "Kino");
    const std::string obed = line(5, "Obed");
    struct Case {
        const char* what;
        std::function<void()> change; // done after the window has read the file
        Lines expected;               // what the list holds afterwards
        int copies;
        int reminders;
        bool carried;
        bool lookAgain;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, file, 0, 0, false, false},
        {"the file, changed elsewhere", [&] { renameInto(reminders, fileOf(with(file, {kino}))); },
         with(file, {kino}), 0, 0, true, false},
        {"a copy with a line more",
         [&] { renameInto("DATA" / fs::path(syncthingCopy), fileOf(with(file, {kino}))); },
         with(file, {kino}), 1, 1, true, false},
        {"a copy equal to the file",
         [&] { renameInto("DATA" / fs::path(syncthingCopy), fileOf(file)); }, file, 1, 0, false,
         false},
        {"a copy and the file, each with a line more",
         [&] {
             renameInto("DATA" / fs::path(syncthingCopy), fileOf(with(file, {kino})));
             renameInto(reminders, fileOf(with(file, {obed})));
         },
         // The merge takes the file as it is now: both lines reach the list through it.
         with(file, {kino, obed}), 1, 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempWorkDir dir;
        dir.write(reminders, fileOf(file));
        Window window;
        c.change();
        const ReminderFile::OutsideLook look = window.lookOutside();
        EXPECT_EQ(sorted(window.list.lines), sorted(c.expected));
        EXPECT_EQ(look.copies.copies, c.copies);
        EXPECT_EQ(look.copies.reminders, c.reminders);
        EXPECT_EQ(look.carried, c.carried);
        EXPECT_EQ(look.lookAgain, c.lookAgain);
        EXPECT_EQ(namesIn("DATA"), Lines{"PAMATAJ.ANO"});
    }
}

TEST(ConflictCopies, ALookWhileAProgramWritesTheFileTakesNothingAndAsksForAnotherLook) {
    TempWorkDir dir;
    const Lines file = {line(1, "Mama")};
    dir.write(reminders, fileOf(file));
    Window window;
    {
        std::ofstream writer(reminders, std::ios::binary | std::ios::app);
        writer << line(3, "Ki") << std::flush;
        const ReminderFile::OutsideLook look = window.lookOutside();
        EXPECT_TRUE(look.lookAgain);
        EXPECT_FALSE(look.carried);
        EXPECT_EQ(window.list.lines, file);
    }
    const ReminderFile::OutsideLook look = window.lookOutside();
    EXPECT_FALSE(look.lookAgain);
    EXPECT_TRUE(look.carried);
    EXPECT_EQ(window.list.lines, with(file, {line(3, "Ki")}));
}

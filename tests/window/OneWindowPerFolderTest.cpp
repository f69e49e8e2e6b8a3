// The built program started twice: one window per data folder, whichever way the folder is
// named, and a lock left behind by a run that ended, or anything else at its path, taken over.

#include "platform/claim/FolderClaim.h"
#include "tests/support/TempWorkDir.h"
#include "tests/window/RunningProgram.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

// A reminder line for the day that lies daysAfter days after today, so that the window has
// something to show and does not offer to close.
std::string reminderFor(int daysAfter, const std::string& text) {
    std::time_t now = std::time(nullptr) + daysAfter * 24 * 60 * 60;
    std::tm date{};
    localtime_r(&now, &date);
    char line[80];
    std::snprintf(line, sizeof line, "%3d%3d %s\r\n", date.tm_mday, date.tm_mon + 1, text.c_str());
    return line;
}

class OneWindowPerFolder : public ProgramFixture {
protected:
    // A folder holding DATA with reminders for today and tomorrow, in the program's order.
    fs::path folderWithReminders(const std::string& name) const {
        const fs::path folder = root_.path() / name;
        root_.write(folder / "DATA" / "PAMATAJ.ANO",
                    reminderFor(0, "Dnes") + reminderFor(1, "Zajtra"));
        return folder;
    }
};

} // namespace

TEST_F(OneWindowPerFolder, ALaterStartOnTheSameFolderBringsTheRunningWindowForwardAndEnds) {
    const fs::path folder = folderWithReminders("pripomienky");
    fs::create_directory_symlink(folder, root_.path() / "odkaz");
    fs::create_directory(root_.path() / "inde");

    Program first(folder);
    ASSERT_TRUE(listening(folder));
    ASSERT_TRUE(handedOver(folder)); // the first window is up and answers

    // What a later start would do to the files if it ran its start-up: put the reminders in
    // order and write the unknown preferences back as "1 0".
    const std::string unordered = reminderFor(1, "Zajtra") + reminderFor(0, "Dnes");
    root_.write(folder / "DATA" / "PAMATAJ.ANO", unordered);
    root_.write(folder / "DATA" / "NASTAV.ANO", "x");
    struct Start {
        const char* how;
        fs::path workdir;
        std::vector<std::string> arguments;
    };
    const std::vector<Start> starts = {
        {"in the same working directory", folder, {}},
        {"through a symbolic link to it", root_.path() / "odkaz", {}},
        {"with --folder", root_.path() / "inde", {"--folder", folder.string()}},
    };
    for (const Start& start : starts) {
        EXPECT_TRUE(handedOver(start.workdir, start.arguments)) << start.how;
    }
    EXPECT_TRUE(first.running());
    EXPECT_EQ(root_.read(folder / "DATA" / "PAMATAJ.ANO"), unordered);
    EXPECT_EQ(root_.read(folder / "DATA" / "NASTAV.ANO"), "x");
}

// The folder a start claims is the one its command line names once the window system's own
// options have been taken out of it, however the folder is spelled.
TEST_F(OneWindowPerFolder, TheFolderIsTheOneTheCommandLineNamesWithoutTheWindowSystemsOptions) {
    const fs::path workdir = root_.path() / "inde";
    fs::create_directory(workdir);
    {
        SCOPED_TRACE("named by a relative path, its DATA spelled in small letters");
        const fs::path folder = folderWithReminders("male");
        fs::rename(folder / "DATA", folder / "data");
        Program first(workdir, {"--folder", "../male"});
        const fs::path socket = platform::FolderClaim(folder / "data", sockets_).socketPath();
        EXPECT_TRUE(eventually([&] { return fs::is_socket(socket); })) << logOf(workdir);
        EXPECT_TRUE(handedOver(folder)); // a start in the folder itself finds that window
        EXPECT_FALSE(fs::exists(folder / "DATA"));
        EXPECT_TRUE(first.running());
    }
    struct Case {
        const char* folder;
        std::vector<std::string> arguments; // the folder's path follows --folder
    };
    for (const Case& c : {Case{"prva", {"-reverse", "--folder"}},
                          Case{"druha", {"-style", "fusion", "--folder"}}}) {
        SCOPED_TRACE(c.folder);
        const fs::path folder = folderWithReminders(c.folder);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(folder.string());
        Program start(workdir, arguments);
        EXPECT_TRUE(listening(folder));
        EXPECT_TRUE(handedOver(folder));
        EXPECT_TRUE(start.running());
    }
    // "-reverse" is the window system's, not a folder's name: --folder is left without one.
    Program refused(workdir, {"--folder", "-reverse"});
    EXPECT_EQ(refused.exitCode(20s), 2);
    EXPECT_FALSE(fs::exists(workdir / "-reverse"));
}

TEST_F(OneWindowPerFolder, AStartOnAnotherFolderRunsOnItsOwn) {
    const fs::path home = folderWithReminders("doma");
    const fs::path work = folderWithReminders("praca");
    Program first(home);
    ASSERT_TRUE(listening(home));
    Program second(work);
    ASSERT_TRUE(listening(work));
    EXPECT_TRUE(handedOver(work)); // answered by the second window, which runs on
    EXPECT_TRUE(first.running());
    EXPECT_TRUE(second.running());
}

TEST_F(OneWindowPerFolder, ALockLeftByARunThatIsGoneIsTakenOver) {
    {
        const fs::path folder = folderWithReminders("zabity");
        Program killed(folder);
        ASSERT_TRUE(listening(folder));
        killed.killHard();
        ASSERT_TRUE(fs::exists(lockOf(folder))) << "the killed run left no lock to take over";

        Program next(folder);
        // The lock file names the process that holds it.
        EXPECT_TRUE(eventually([&] {
            std::string holder;
            std::getline(std::ifstream(lockOf(folder)), holder);
            return holder == std::to_string(next.pid());
        }));
        EXPECT_TRUE(handedOver(folder));
        EXPECT_TRUE(next.running());
    }
    {
        // A copy of a folder whose window runs carries no lock along: it gets a window of its own.
        const fs::path original = folderWithReminders("original");
        Program running(original);
        ASSERT_TRUE(listening(original));
        const fs::path copy = root_.path() / "kopia";
        fs::copy(original, copy, fs::copy_options::recursive);

        Program onTheCopy(copy);
        EXPECT_TRUE(listening(copy));
        EXPECT_TRUE(handedOver(copy));
        EXPECT_TRUE(onTheCopy.running());
        EXPECT_TRUE(running.running());
    }
}

// Whatever sits where earlier versions kept the lock, in DATA, is left as it is, and whatever
// sits at the lock's path now is taken over: neither holds up the start.
TEST_F(OneWindowPerFolder, NoPipeFolderLinkOrDeviceAtTheLocksPathsHoldsUpTheStart) {
    struct Kind {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Kind> kinds = {
        {"a pipe", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& at) { fs::create_directories(at / "vnutri"); }},
        {"a link to nowhere", [](const fs::path& at) { fs::create_symlink("/nikde/nic", at); }},
        {"a device (a link to one for a user who may not make one)",
         [](const fs::path& at) {
             if (mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
                 fs::create_symlink("/dev/null", at);
             }
         }},
    };
    struct Place {
        const char* what;
        std::function<fs::path(const fs::path& folder)> of;
    };
    const std::vector<Place> places = {
        {"in DATA, where earlier versions kept it",
         [](const fs::path& folder) { return folder / "DATA" / "KVETOLIK.LCK"; }},
        {"at the lock's path", [this](const fs::path& folder) { return lockOf(folder); }},
    };
    int number = 0;
    for (const Place& place : places) {
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(kind.what) + ", " + place.what);
            const fs::path folder = folderWithReminders("podivne-" + std::to_string(++number));
            const fs::path at = place.of(folder);
            kind.make(at);
            const fs::file_type made = fs::symlink_status(at).type();

            Program first(folder);
            EXPECT_TRUE(listening(folder));
            EXPECT_TRUE(handedOver(folder));
            EXPECT_TRUE(first.running());
            if (at.parent_path() == folder / "DATA") {
                EXPECT_EQ(fs::symlink_status(at).type(), made);
            }
        }
    }
}

// With DATA removed under a running window the lock still holds: a later start, which makes
// DATA anew, brings that window forward instead of running a second one on the folder (which
// would also take the socket over). Left empty, DATA gives a window nothing to show, and it
// closes by itself; put back, as a sync tool does, it has the reminders again.
TEST_F(OneWindowPerFolder, RemovingDataUnderTheRunningWindowStillLeavesOneWindow) {
    for (const bool putBack : {false, true}) {
        SCOPED_TRACE(putBack ? "removed and put back" : "removed");
        const fs::path folder = folderWithReminders(putBack ? "vrateny" : "odstraneny");
        Program first(folder);
        ASSERT_TRUE(listening(folder));
        ASSERT_TRUE(handedOver(folder));
        const std::string reminders = root_.read(folder / "DATA" / "PAMATAJ.ANO");
        fs::remove_all(folder / "DATA");
        if (putBack) {
            root_.write(folder / "DATA" / "PAMATAJ.ANO", reminders);
        }

        EXPECT_TRUE(handedOver(folder));
        EXPECT_TRUE(first.running());
        EXPECT_TRUE(fs::is_socket(socketOf(folder)));
    }
}

TEST_F(OneWindowPerFolder, AReadOnlyDataFolderStillHasOneWindow) {
    if (!permissionsApplyToThisUser()) {
        GTEST_SKIP() << "root may write into any folder; this runs again as an unprivileged user";
    }
    if (access(KVETOLIK_PROGRAM, X_OK) != 0) {
        GTEST_SKIP() << "this user may not run the program built here";
    }
    const fs::path folder = folderWithReminders("len-na-citanie");
    root_.write(folder / "DATA" / "NASTAV.ANO", "1 1");
    const fs::path data = folder / "DATA";
    fs::permissions(data, fs::perms::owner_write, fs::perm_options::remove);
    {
        // The claim makes nothing there: its lock and socket are the runtime folder's.
        Program first(folder);
        EXPECT_TRUE(listening(folder));
        EXPECT_TRUE(handedOver(folder));
        EXPECT_TRUE(first.running());
        EXPECT_EQ(namesIn(data), (std::vector<std::string>{"NASTAV.ANO", "PAMATAJ.ANO"}));
    }
    fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
}

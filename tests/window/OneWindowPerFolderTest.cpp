// The built program started twice: one window per data folder, whichever way the folder is
// named, and a lock left behind by a run that ended without removing it taken over.

#include "FolderClaim.h"
#include "TempWorkDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// The program, started in a folder with the test's environment (the offscreen screen, the
// test's own socket folder); killed when the test is done with it.
class Program {
public:
    explicit Program(const fs::path& workdir, std::vector<std::string> arguments = {}) {
        const fs::path log = logOf(workdir);
        pid_ = fork();
        if (pid_ == 0) {
            const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (chdir(workdir.c_str()) != 0 || output < 0) {
                _exit(127);
            }
            dup2(output, STDOUT_FILENO);
            dup2(output, STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(KVETOLIK_PROGRAM)};
            for (std::string& argument : arguments) {
                argv.push_back(argument.data());
            }
            argv.push_back(nullptr);
            execv(KVETOLIK_PROGRAM, argv.data());
            _exit(127);
        }
    }
    ~Program() {
        if (!exitCode_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // The exit code once the program has ended, or nothing while it still runs after timeout.
    std::optional<int> exitCode(std::chrono::milliseconds timeout = 0ms) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (!exitCode_) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            } else if (std::chrono::steady_clock::now() >= deadline) {
                break;
            } else {
                std::this_thread::sleep_for(20ms);
            }
        }
        return exitCode_;
    }
    bool running() { return !exitCode(); }
    // Where the programs started in workdir write their output: beside it.
    static fs::path logOf(const fs::path& workdir) {
        return workdir.parent_path() / (workdir.filename().string() + ".log");
    }
    pid_t pid() const { return pid_; }

    // A crash, as far as the files are concerned.
    void killHard() {
        kill(pid_, SIGKILL);
        exitCode(10s);
    }

private:
    pid_t pid_ = -1;
    std::optional<int> exitCode_;
};

bool eventually(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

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

class OneWindowPerFolder : public ::testing::Test {
protected:
    OneWindowPerFolder() {
        // A short path, as a socket's path has a limit: the folder is removed with the test's.
        std::string sockets = (fs::temp_directory_path() / "kv-XXXXXX").string();
        sockets_ = mkdtemp(sockets.data());
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
            previousRuntime_ = runtime;
        }
        setenv("XDG_RUNTIME_DIR", sockets_.c_str(), 1);
    }
    ~OneWindowPerFolder() override {
        std::error_code ignored;
        fs::remove_all(sockets_, ignored);
        if (previousRuntime_) {
            setenv("XDG_RUNTIME_DIR", previousRuntime_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }

    // A folder holding DATA with reminders for today and tomorrow, in the program's order.
    fs::path folderWithReminders(const std::string& name) const {
        const fs::path folder = root_.path() / name;
        root_.write(folder / "DATA" / "PAMATAJ.ANO",
                    reminderFor(0, "Dnes") + reminderFor(1, "Zajtra"));
        return folder;
    }

    // What the programs started in workdir wrote to their output, for a failure's message.
    static std::string logOf(const fs::path& workdir) {
        std::ifstream log(Program::logOf(workdir));
        return "; the program said: " + std::string(std::istreambuf_iterator<char>(log), {});
    }

    fs::path socketOf(const fs::path& folder) const {
        return platform::FolderClaim(folder / "DATA", sockets_).socketPath();
    }

    // Waits until the window on folder listens for later starts.
    ::testing::AssertionResult listening(const fs::path& folder) const {
        const fs::path socket = socketOf(folder);
        if (eventually([&] { return fs::is_socket(socket); })) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "no window listens for " << folder << logOf(folder);
    }

    // A later start on folder that the running window answers: it ends with 0 at once.
    ::testing::AssertionResult handedOver(const fs::path& workdir,
                                          std::vector<std::string> arguments = {}) const {
        Program later(workdir, std::move(arguments));
        const std::optional<int> code = later.exitCode(20s);
        if (code == 0) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "the later start in " << workdir
               << (code ? " ended with " + std::to_string(*code) : std::string(" still runs"))
               << logOf(workdir);
    }

    TempWorkDir root_;
    fs::path sockets_;
    std::optional<std::string> previousRuntime_;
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
    const fs::path lock = fs::path("DATA") / platform::FolderClaim::lockFileName;
    {
        const fs::path folder = folderWithReminders("zabity");
        Program killed(folder);
        ASSERT_TRUE(listening(folder));
        killed.killHard();
        ASSERT_TRUE(fs::exists(folder / lock)) << "the killed run left no lock to take over";

        Program next(folder);
        // The lock file names the process that holds it first.
        EXPECT_TRUE(eventually([&] {
            std::string holder;
            std::getline(std::ifstream(folder / lock), holder);
            return holder == std::to_string(next.pid());
        }));
        EXPECT_TRUE(handedOver(folder));
        EXPECT_TRUE(next.running());
    }
    {
        // The lock of a copied folder names the window that still runs on the original.
        const fs::path original = folderWithReminders("original");
        const fs::path copy = folderWithReminders("kopia");
        Program running(original);
        ASSERT_TRUE(listening(original));
        fs::copy_file(original / lock, copy / lock);
        fs::last_write_time(copy / lock, fs::file_time_type::clock::now() - 1min);

        Program onTheCopy(copy);
        EXPECT_TRUE(listening(copy));
        EXPECT_TRUE(handedOver(copy));
        EXPECT_TRUE(onTheCopy.running());
        EXPECT_TRUE(running.running());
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
        // No lock file can be made there: the socket alone keeps the one window.
        Program first(folder);
        EXPECT_TRUE(listening(folder));
        EXPECT_TRUE(handedOver(folder));
        EXPECT_TRUE(first.running());
        EXPECT_FALSE(fs::exists(data / platform::FolderClaim::lockFileName));
    }
    fs::permissions(data, fs::perms::owner_write, fs::perm_options::add);
}

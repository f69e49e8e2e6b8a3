#pragma once

// The built program run as a process of its own, as users start it, with a runtime folder (for
// the lock and the socket) of the test's own.

#include "platform/claim/FolderClaim.h"
#include "tests/support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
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

// The program, started in a folder with the test's environment (the offscreen screen, the
// test's own runtime folder); killed when the test is done with it.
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

inline bool eventually(const std::function<bool()>& condition,
                       std::chrono::milliseconds timeout = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

class ProgramFixture : public ::testing::Test {
protected:
    ProgramFixture() {
        // A short path, as a socket's path has a limit: the folder is removed with the test's.
        std::string sockets = (fs::temp_directory_path() / "kv-XXXXXX").string();
        sockets_ = mkdtemp(sockets.data());
        if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
            previousRuntime_ = runtime;
        }
        setenv("XDG_RUNTIME_DIR", sockets_.c_str(), 1);
    }
    ~ProgramFixture() override {
        std::error_code ignored;
        fs::remove_all(sockets_, ignored);
        if (previousRuntime_) {
            setenv("XDG_RUNTIME_DIR", previousRuntime_->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
    }

    // What the programs started in workdir wrote to their output, for a failure's message.
    static std::string logOf(const fs::path& workdir) {
        std::ifstream log(Program::logOf(workdir));
        return "; the program said: " + std::string(std::istreambuf_iterator<char>(log), {});
    }

    fs::path socketOf(const fs::path& folder) const {
        return platform::FolderClaim(folder / "DATA", sockets_).socketPath();
    }
    fs::path lockOf(const fs::path& folder) const {
        return platform::FolderClaim(folder / "DATA", sockets_).lockPath();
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

#include "platform/claim/FolderClaim.h"

#include "tests/support/TempWorkDir.h"

#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::optional<uid_t> nobody() {
    const passwd* entry = getpwnam("nobody");
    if (entry == nullptr || entry->pw_uid == geteuid()) {
        return std::nullopt;
    }
    return entry->pw_uid;
}

mode_t modeOf(const fs::path& path) {
    struct stat status {};
    lstat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// What a caller of the socket got back, from a child process that runs as uid.
enum class Call { answered, dropped, notConnected, childFailed };

Call callAs(uid_t uid, const fs::path& socketPath, const std::string& request = "show\n") {
    const pid_t child = fork();
    if (child == 0) {
        // A caller of its own, whatever descriptors the test left the window.
        rlimit descriptors{};
        getrlimit(RLIMIT_NOFILE, &descriptors);
        descriptors.rlim_cur = descriptors.rlim_max;
        setrlimit(RLIMIT_NOFILE, &descriptors);
        if (uid != geteuid() && (setgid(uid) != 0 || setuid(uid) != 0)) {
            _exit(3);
        }
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
        if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            _exit(2);
        }
        if (write(socket, request.data(), request.size()) != static_cast<ssize_t>(request.size())) {
            _exit(1);
        }
        // The request ends here: a caller that stops short is not left waiting.
        shutdown(socket, SHUT_WR);
        std::string reply;
        pollfd wait{socket, POLLIN, 0};
        char buffer[64];
        while (poll(&wait, 1, 5000) > 0) {
            const ssize_t count = read(socket, buffer, sizeof buffer);
            if (count <= 0) {
                break;
            }
            reply.append(buffer, static_cast<std::size_t>(count));
        }
        _exit(reply == "shown\n" ? 0 : 1);
    }
    int status = 0;
    // The window answers from its event loop, which runs while the test waits.
    while (waitpid(child, &status, WNOHANG) == 0) {
        QTest::qWait(10);
    }
    switch (WIFEXITED(status) ? WEXITSTATUS(status) : -1) {
    case 0:
        return Call::answered;
    case 1:
        return Call::dropped;
    case 2:
        return Call::notConnected;
    default:
        return Call::childFailed;
    }
}

} // namespace

TEST(FolderClaim, LocksAndSocketsLiveOnlyInAFolderOfTheUsersOwnThatNobodyElseMayEnter) {
    TempWorkDir dir;
    const std::string name = "kvetolik-test";
    {
        SCOPED_TRACE("missing: made for this user only");
        const fs::path made = platform::FolderClaim::privateFolderIn(dir.path(), name);
        EXPECT_EQ(made, dir.path() / name);
        EXPECT_EQ(modeOf(made), 0700u);
        fs::remove(made);
    }
    {
        SCOPED_TRACE("the user's own, open to others: closed");
        fs::create_directory(dir.path() / name);
        fs::permissions(dir.path() / name, fs::perms::all);
        EXPECT_EQ(platform::FolderClaim::privateFolderIn(dir.path(), name), dir.path() / name);
        EXPECT_EQ(modeOf(dir.path() / name), 0700u);
        fs::remove(dir.path() / name);
    }
    {
        SCOPED_TRACE("a symbolic link to a private folder, or a file: refused");
        fs::create_directory(dir.path() / "elsewhere");
        fs::permissions(dir.path() / "elsewhere", fs::perms::owner_all);
        fs::create_directory_symlink(dir.path() / "elsewhere", dir.path() / name);
        EXPECT_EQ(platform::FolderClaim::privateFolderIn(dir.path(), name), fs::path());
        fs::remove(dir.path() / name);
        dir.write(dir.path() / name, "");
        EXPECT_EQ(platform::FolderClaim::privateFolderIn(dir.path(), name), fs::path());
        fs::remove(dir.path() / name);
    }
    if (const std::optional<uid_t> other = nobody(); other && geteuid() == 0) {
        SCOPED_TRACE("another user's, made before this user came: refused");
        fs::create_directory(dir.path() / name);
        fs::permissions(dir.path() / name, fs::perms::owner_all);
        ASSERT_EQ(chown((dir.path() / name).c_str(), *other, *other), 0);
        EXPECT_EQ(platform::FolderClaim::privateFolderIn(dir.path(), name), fs::path());
    }

    // The runtime folder of the session, where it is closed to others.
    const char* previous = std::getenv("XDG_RUNTIME_DIR");
    const std::optional<std::string> saved = previous ? std::optional(previous) : std::nullopt;
    fs::create_directory(dir.path() / "run");
    setenv("XDG_RUNTIME_DIR", (dir.path() / "run").c_str(), 1);
    fs::permissions(dir.path() / "run", fs::perms::owner_all);
    EXPECT_EQ(platform::FolderClaim::userRuntimeFolder(), dir.path() / "run");
    fs::permissions(dir.path() / "run", fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
    const fs::path instead = platform::FolderClaim::userRuntimeFolder();
    EXPECT_NE(instead, dir.path() / "run");
    EXPECT_EQ(modeOf(instead), 0700u);
    // A socket's path has a limit (107 bytes on Linux); a runtime folder too deep for it is
    // passed over as well.
    const fs::path deep = dir.path() / std::string(100 - dir.path().native().size(), 'r');
    fs::create_directory(deep);
    fs::permissions(deep, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
    EXPECT_EQ(platform::FolderClaim::userRuntimeFolder(), instead);
    if (saved) {
        setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

TEST(FolderClaim, ALockWhoseWindowLivesIsNeverTakenOverEvenWhenItDoesNotAnswer) {
    TempWorkDir dir;
    fs::create_directories(dir.path() / "DATA");
    fs::create_directory(dir.path() / "run");
    fs::permissions(dir.path() / "run", fs::perms::owner_all);
    platform::FolderClaim first(dir.path() / "DATA", dir.path() / "run");
    ASSERT_EQ(first.claim(1s), platform::FolderClaim::Outcome::claimed);
    const fs::path lock = first.lockPath();
    EXPECT_EQ(dir.read(lock), std::to_string(getpid()) + "\n");
    // However old, a held lock stays its holder's.
    fs::last_write_time(lock, fs::file_time_type::clock::now() - 1h);

    // The later start finds no window where it looks for one.
    fs::remove(first.socketPath());
    platform::FolderClaim later(dir.path() / "DATA", dir.path() / "run");
    EXPECT_EQ(later.claim(300ms), platform::FolderClaim::Outcome::noAnswer);
    EXPECT_EQ(dir.read(lock), std::to_string(getpid()) + "\n");
    EXPECT_FALSE(fs::exists(later.socketPath()));
}

// Anything that someone else put at the lock's path is taken out of its way, at once: nothing
// there is opened (a pipe would hold the start up for good), followed or written through.
TEST(FolderClaim, WhateverSitsAtTheLocksPathIsTakenOverAtOnceAndNeverOpened) {
    TempWorkDir dir;
    fs::create_directories(dir.path() / "DATA");
    const fs::path elsewhere = dir.path() / "inde";
    fs::create_directory(elsewhere);
    const auto pipeAt = [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
    };
    const std::vector<Case> cases = {
        {"a pipe", pipeAt},
        {"an empty folder", [](const fs::path& at) { fs::create_directory(at); }},
        {"a folder with a file, a pipe and a link in it",
         [&](const fs::path& at) {
             fs::create_directories(at / "a");
             std::ofstream(at / "a" / "subor") << "x";
             pipeAt(at / "a" / "rura");
             fs::create_symlink(elsewhere / "zachovat", at / "a" / "odkaz");
         }},
        {"a link to nowhere",
         [&](const fs::path& at) { fs::create_symlink(elsewhere / "nic", at); }},
        {"a link to a file",
         [&](const fs::path& at) { fs::create_symlink(elsewhere / "zachovat", at); }},
        {"a second name of a file",
         [&](const fs::path& at) { fs::create_hard_link(elsewhere / "zachovat", at); }},
        {"a link to a pipe",
         [&](const fs::path& at) { fs::create_symlink(elsewhere / "rura", at); }},
        {"a link to a device", [](const fs::path& at) { fs::create_symlink("/dev/null", at); }},
        {"a device (/dev/null's numbers; a link to it for a user who may not make one)",
         [](const fs::path& at) {
             if (mknod(at.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) {
                 fs::create_symlink("/dev/null", at);
             }
         }},
        {"a lock file whose process has ended",
         [](const fs::path& at) { std::ofstream(at) << "999999\n"; }},
        {"a lock file longer than any process number",
         [](const fs::path& at) { std::ofstream(at) << std::string(10000, '7') << "\n"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.write(elsewhere / "zachovat", "obsah");
        pipeAt(elsewhere / "rura");
        const fs::path run = dir.path() / "run";
        fs::create_directory(run);
        fs::permissions(run, fs::perms::owner_all);
        {
            platform::FolderClaim claim(dir.path() / "DATA", run);
            c.make(claim.lockPath());
            const auto started = std::chrono::steady_clock::now();
            EXPECT_EQ(claim.claim(10s), platform::FolderClaim::Outcome::claimed);
            EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(claim.lockPath())));
            EXPECT_EQ(dir.read(claim.lockPath()), std::to_string(getpid()) + "\n");

            // Taken over for good: a later start finds it held.
            fs::remove(claim.socketPath());
            platform::FolderClaim later(dir.path() / "DATA", run);
            EXPECT_EQ(later.claim(200ms), platform::FolderClaim::Outcome::noAnswer);
        }
        EXPECT_EQ(dir.read(elsewhere / "zachovat"), "obsah");
        EXPECT_TRUE(fs::is_fifo(elsewhere / "rura"));
        EXPECT_TRUE(fs::is_character_file("/dev/null"));
        EXPECT_EQ(namesIn(dir.path() / "DATA"), std::vector<std::string>());
        // The window that ended took its lock along.
        EXPECT_EQ(namesIn(run), std::vector<std::string>());
        fs::remove_all(run);
        fs::remove_all(elsewhere);
        fs::create_directory(elsewhere);
    }
}

// The lock is the runtime folder's, named after the data folder however that is reached, and
// not in the data folder: what sits where earlier versions kept theirs is left as it is and
// holds nothing up.
TEST(FolderClaim, TheLockIsNamedAfterTheFolderInTheRuntimeFolderAndTheDataFolderIsLeftAlone) {
    TempWorkDir dir;
    fs::create_directories(dir.path() / "DATA");
    fs::create_directory_symlink(dir.path() / "DATA", dir.path() / "odkaz");
    ASSERT_EQ(mkfifo((dir.path() / "DATA" / "KVETOLIK.LCK").c_str(), 0600), 0);
    fs::create_directory(dir.path() / "run");
    fs::permissions(dir.path() / "run", fs::perms::owner_all);

    platform::FolderClaim claim(dir.path() / "DATA", dir.path() / "run");
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(claim.claim(10s), platform::FolderClaim::Outcome::claimed);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_EQ(claim.lockPath().parent_path(), dir.path() / "run");
    EXPECT_TRUE(fs::is_regular_file(claim.lockPath()));
    EXPECT_EQ(platform::FolderClaim(dir.path() / "odkaz", dir.path() / "run").lockPath(),
              claim.lockPath());
    EXPECT_NE(platform::FolderClaim(dir.path(), dir.path() / "run").lockPath(), claim.lockPath());
    EXPECT_EQ(namesIn(dir.path() / "DATA"), std::vector<std::string>{"KVETOLIK.LCK"});
    EXPECT_TRUE(fs::is_fifo(dir.path() / "DATA" / "KVETOLIK.LCK"));
}

TEST(FolderClaim, AClaimTakenOnAnotherThreadHoldsTheFolderAndAnswersOnceTheEventLoopDoes) {
    TempWorkDir dir;
    fs::create_directories(dir.path() / "DATA");
    fs::create_directory(dir.path() / "run");
    fs::permissions(dir.path() / "run", fs::perms::owner_all);
    std::unique_ptr<platform::FolderClaim> claim;
    std::optional<platform::FolderClaim::Outcome> outcome;
    QThread* const gui = QThread::currentThread();
    std::thread([&] {
        claim = std::make_unique<platform::FolderClaim>(dir.path() / "DATA", dir.path() / "run");
        outcome = claim->take(1s);
        claim->moveToThread(gui);
    }).join();
    ASSERT_EQ(outcome, platform::FolderClaim::Outcome::claimed);
    int requests = 0;
    claim->onShowRequest = [&requests] { ++requests; };

    // Taken, the folder is held and its socket takes calls, which wait for the event loop.
    platform::FolderClaim later(dir.path() / "DATA", dir.path() / "run");
    EXPECT_EQ(later.claim(300ms), platform::FolderClaim::Outcome::noAnswer);
    EXPECT_EQ(requests, 0);

    claim->answerCalls();
    EXPECT_EQ(callAs(geteuid(), claim->socketPath()), Call::answered);
    // The start that gave up waiting had made its request, and the window comes forward for it.
    EXPECT_EQ(requests, 2);
}

// A window's claim on a data folder, with its socket in a folder of the user's own; counts the
// requests to come forward that reach it.
class ClaimedFolder : public ::testing::Test {
protected:
    ClaimedFolder() {
        fs::create_directories(dir.path() / "DATA");
        fs::create_directory(dir.path() / "run");
        fs::permissions(dir.path() / "run", fs::perms::owner_all);
        claim.onShowRequest = [this] { ++requests; };
    }
    void SetUp() override { ASSERT_EQ(claim.claim(1s), platform::FolderClaim::Outcome::claimed); }

    TempWorkDir dir;
    platform::FolderClaim claim{dir.path() / "DATA", dir.path() / "run"};
    int requests = 0;
};

TEST_F(ClaimedFolder, OnlyAStartOfTheSameUserIsAnswered) {

    EXPECT_EQ(callAs(geteuid(), claim.socketPath()), Call::answered);
    EXPECT_EQ(requests, 1);

    const std::optional<uid_t> other = nobody();
    if (!other || geteuid() != 0) {
        GTEST_SKIP() << "calling as another user needs root and the user nobody";
    }
    // The folder and the socket already keep others out; opened here, the check of the
    // caller's user is what is left.
    EXPECT_EQ(callAs(*other, claim.socketPath()), Call::notConnected);
    fs::permissions(dir.path() / "run", fs::perms::all);
    fs::permissions(claim.socketPath(), fs::perms::all);
    EXPECT_EQ(callAs(*other, claim.socketPath()), Call::dropped);
    EXPECT_EQ(requests, 1);
}

// Only the whole request brings the window forward; anything else ends the call unanswered
// at once, also a request that never ends its line.
TEST_F(ClaimedFolder, OnlyTheShowRequestIsAnsweredAndAnythingElseEndsTheCall) {

    struct Case {
        std::string request;
        Call call;
    };
    for (const Case& c : {Case{"show\n", Call::answered}, Case{"show\nshow\n", Call::answered},
                          Case{"hide\n", Call::dropped}, Case{"show", Call::dropped},
                          Case{"show \n", Call::dropped}, Case{"", Call::dropped},
                          Case{std::string(65, 's'), Call::dropped},
                          Case{std::string(200, 's') + "\n", Call::dropped}}) {
        const int before = requests;
        EXPECT_EQ(callAs(geteuid(), claim.socketPath(), c.request), c.call) << c.request;
        EXPECT_EQ(requests - before, c.call == Call::answered ? 1 : 0) << c.request;
    }
}

// A window whose lock went missing (its runtime folder cleaned up under it) still runs on the
// folder: a later start asks it to come forward before it makes the socket its own.
TEST_F(ClaimedFolder, ALaterStartAsksTheWindowBeforeItTakesItsSocketOver) {
    fs::remove(claim.lockPath());
    std::unique_ptr<platform::FolderClaim> later;
    std::optional<platform::FolderClaim::Outcome> outcome;
    std::atomic<bool> done = false;
    QThread* const gui = QThread::currentThread();
    std::thread start([&] {
        later = std::make_unique<platform::FolderClaim>(dir.path() / "DATA", dir.path() / "run");
        outcome = later->take(5s);
        later->moveToThread(gui);
        done = true;
    });
    while (!done) {
        QTest::qWait(10); // the window answers from its event loop
    }
    start.join();
    EXPECT_EQ(outcome, platform::FolderClaim::Outcome::handedOver);
    EXPECT_EQ(requests, 1);
    later.reset();
    EXPECT_EQ(callAs(geteuid(), claim.socketPath()), Call::answered);
    EXPECT_EQ(requests, 2);
}

namespace {

// The lowest limit on this process's descriptors that leaves it free of them to open; those
// open above it stay open.
rlim_t limitLeavingFree(int free) {
    std::set<int> open;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        open.insert(std::stoi(entry.path().filename().string()));
    }
    int number = 0;
    for (int left = free; left > 0; ++number) {
        if (!open.contains(number)) {
            --left;
        }
    }
    return static_cast<rlim_t>(number);
}

// The process's limit on descriptors for the life of the object.
class DescriptorLimit {
public:
    explicit DescriptorLimit(rlim_t limit) {
        getrlimit(RLIMIT_NOFILE, &previous_);
        rlimit lowered = previous_;
        lowered.rlim_cur = limit;
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    ~DescriptorLimit() { setrlimit(RLIMIT_NOFILE, &previous_); }
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit previous_{};
};

std::chrono::duration<double> processorTime() {
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return std::chrono::seconds(used.tv_sec) + std::chrono::nanoseconds(used.tv_nsec);
}

// A child process that connects count callers to socketPath which say nothing, and holds them
// until it is told to end.
class SilentCallers {
public:
    SilentCallers(const fs::path& socketPath, int count) {
        int connected[2];
        int ending[2];
        if (pipe(connected) != 0 || pipe(ending) != 0) {
            return;
        }
        child_ = fork();
        if (child_ == 0) {
            close(connected[0]);
            close(ending[1]);
            rlimit descriptors{};
            getrlimit(RLIMIT_NOFILE, &descriptors);
            descriptors.rlim_cur = descriptors.rlim_max;
            setrlimit(RLIMIT_NOFILE, &descriptors);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
            int made = 0;
            for (int i = 0; i < count; ++i) {
                const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
                if (socket >= 0 &&
                    connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
                    ++made;
                }
            }
            (void)!write(connected[1], &made, sizeof made);
            char end = 0;
            (void)!read(ending[0], &end, 1);
            _exit(0);
        }
        close(connected[1]);
        close(ending[0]);
        if (read(connected[0], &connected_, sizeof connected_) != sizeof connected_) {
            connected_ = 0;
        }
        close(connected[0]);
        ending_ = ending[1];
    }
    ~SilentCallers() { end(); }
    SilentCallers(const SilentCallers&) = delete;
    SilentCallers& operator=(const SilentCallers&) = delete;

    int connected() const { return connected_; }

    // Hangs them all up; the window's event loop runs meanwhile.
    void end() {
        if (ending_ >= 0) {
            close(ending_);
            ending_ = -1;
            while (waitpid(child_, nullptr, WNOHANG) == 0) {
                QTest::qWait(10);
            }
        }
    }

private:
    pid_t child_ = -1;
    int connected_ = 0;
    int ending_ = -1;
};

} // namespace

// 1,500 callers of the same user that connect and say nothing, more than the window has
// descriptors for: the window stays idle meanwhile, and answers the next start once they hang up.
TEST_F(ClaimedFolder, AFloodOfSilentCallersKeepsTheWindowIdleAndTheNextStartIsAnswered) {
    struct Case {
        const char* what;
        int freeDescriptors;
    };
    for (const Case& c : {Case{"descriptors for more callers than are answered at a time", 200},
                          Case{"descriptors for only a few callers", 3}}) {
        SCOPED_TRACE(c.what);
        SilentCallers flood(claim.socketPath(), 1500);
        ASSERT_EQ(flood.connected(), 1500)
            << "the system queues fewer callers (net.core.somaxconn)";
        {
            const DescriptorLimit limit(limitLeavingFree(c.freeDescriptors));
            const auto before = processorTime();
            const auto started = std::chrono::steady_clock::now();
            QTest::qWait(2000);
            const std::chrono::duration<double> used = processorTime() - before;
            const std::chrono::duration<double> passed = std::chrono::steady_clock::now() - started;
            EXPECT_LT(used.count(), 0.1 * passed.count())
                << used.count() << " s of processor time in " << passed.count() << " s";
            flood.end();
            EXPECT_EQ(callAs(geteuid(), claim.socketPath()), Call::answered);
        }
    }
    EXPECT_EQ(requests, 2);
}

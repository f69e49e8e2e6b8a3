#include "FolderClaim.h"

#include "TempWorkDir.h"

#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <poll.h>
#include <pwd.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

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

TEST(FolderClaim, SocketsLiveOnlyInAFolderOfTheUsersOwnThatNobodyElseMayEnter) {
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
    EXPECT_EQ(platform::FolderClaim::userSocketFolder(), dir.path() / "run");
    fs::permissions(dir.path() / "run", fs::perms::owner_all | fs::perms::group_read |
                                            fs::perms::group_exec | fs::perms::others_read |
                                            fs::perms::others_exec);
    const fs::path instead = platform::FolderClaim::userSocketFolder();
    EXPECT_NE(instead, dir.path() / "run");
    EXPECT_EQ(modeOf(instead), 0700u);
    // A socket's path has a limit (107 bytes on Linux); a runtime folder too deep for it is
    // passed over as well.
    const fs::path deep = dir.path() / std::string(100 - dir.path().native().size(), 'r');
    fs::create_directory(deep);
    fs::permissions(deep, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", deep.c_str(), 1);
    EXPECT_EQ(platform::FolderClaim::userSocketFolder(), instead);
    if (saved) {
        setenv("XDG_RUNTIME_DIR", saved->c_str(), 1);
    } else {
        unsetenv("XDG_RUNTIME_DIR");
    }
}

TEST(FolderClaim, ALockWhoseWindowLivesIsNeverTakenOverEvenWhenItDoesNotAnswer) {
    TempWorkDir dir;
    fs::create_directories(dir.path() / "DATA");
    for (const char* sockets : {"run-first", "run-later"}) {
        fs::create_directory(dir.path() / sockets);
        fs::permissions(dir.path() / sockets, fs::perms::owner_all);
    }
    platform::FolderClaim first(dir.path() / "DATA", dir.path() / "run-first");
    ASSERT_EQ(first.claim(1s), platform::FolderClaim::Outcome::claimed);
    const fs::path lock = dir.path() / "DATA" / platform::FolderClaim::lockFileName;
    fs::last_write_time(lock, fs::file_time_type::clock::now() - 1h);
    const std::string holder = dir.read(lock);

    // The later start looks for the window where it does not listen.
    platform::FolderClaim later(dir.path() / "DATA", dir.path() / "run-later");
    EXPECT_EQ(later.claim(300ms), platform::FolderClaim::Outcome::noAnswer);
    EXPECT_EQ(dir.read(lock), holder);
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

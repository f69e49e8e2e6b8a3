#include "platform/claim/FolderClaim.h"

#include "platform/claim/ClaimCall.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace platform {
namespace {

using namespace claimCall;

// A later start is answered at once: more callers than this at a time are not genuine starts,
// and wait in the queue while these are answered.
constexpr int mostCallers = 16;
// How long the listener rests when the system has no descriptor or memory for a caller.
constexpr milliseconds acceptPause = milliseconds(100);

// The other end of a local socket runs as this user.
bool peerIsThisUser(int socket) {
#if defined(Q_OS_LINUX)
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
           credentials.uid == geteuid();
#else
    uid_t uid = 0;
    gid_t gid = 0;
    return getpeereid(socket, &uid, &gid) == 0 && uid == geteuid();
#endif
}

// A socket descriptor that closes itself.
class Socket {
public:
    explicit Socket(int descriptor) : descriptor_(descriptor) {}
    ~Socket() { close(); }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int get() const { return descriptor_; }
    int release() { return std::exchange(descriptor_, -1); }
    void close() {
        if (descriptor_ >= 0) {
            ::close(std::exchange(descriptor_, -1));
        }
    }

private:
    int descriptor_;
};

int newSocket() {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket >= 0) {
        ::fcntl(socket, F_SETFD, FD_CLOEXEC);
    }
    return socket;
}

sockaddr_un addressOf(const fs::path& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    return address;
}

// Writes all of bytes; a caller or window that has gone away ends the write, not the program.
bool sendAll(int socket, const QByteArray& bytes) {
#if defined(MSG_NOSIGNAL)
    constexpr int flags = MSG_NOSIGNAL;
#else
    constexpr int flags = 0;
#endif
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = ::send(socket, bytes.constData() + sent,
                                     static_cast<std::size_t>(bytes.size() - sent), flags);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return false;
        }
        sent += count;
    }
    return true;
}

// The first line of what came, its line end included; empty while no line has come.
QByteArray firstLine(const QByteArray& received) {
    const qsizetype end = received.indexOf('\n');
    return end < 0 ? QByteArray() : received.left(end + 1);
}

// A socket's path must fit the system's address record, its terminating zero included.
bool socketsFitIn(const fs::path& folder) {
    const std::size_t name =
        static_cast<std::size_t>(socketNamePrefix.size() + 2 * socketNameHashBytes);
    return folder.native().size() + 1 + name < sizeof(sockaddr_un::sun_path);
}

// A folder (not a link to one) of this user's that nobody else may enter; a folder of the
// user's that is open to others is closed first when repair is asked.
bool isPrivateFolder(const fs::path& folder, bool repair) {
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != geteuid()) {
        return false;
    }
    if ((status.st_mode & 077) != 0) {
        return repair && chmod(folder.c_str(), 0700) == 0;
    }
    return true;
}

} // namespace

FolderClaim::FolderClaim(const fs::path& folder, fs::path runtimeFolder)
    : lock_(lockPathOf(folder, runtimeFolder)) {
    if (!runtimeFolder.empty()) {
        socketPath_ = runtimeFolder / socketNameOf(folder).toStdString();
    }
}

FolderClaim::~FolderClaim() {
    if (listener_ >= 0) {
        listening_.reset();
        ::close(listener_);
        // Later starts find no window there and claim the folder themselves.
        ::unlink(socketPath_.c_str());
    }
}

FolderClaim::Answer FolderClaim::askToShow(steady_clock::time_point deadline) {
    if (socketPath_.empty()) {
        return Answer::nobody;
    }
    Socket socket(newSocket());
    if (socket.get() < 0) {
        return Answer::nobody;
    }
    // A window whose queue of callers is full gets a moment to take this one.
    const timeval connectPatience{1, 0};
    ::setsockopt(socket.get(), SOL_SOCKET, SO_SNDTIMEO, &connectPatience, sizeof connectPatience);
    const sockaddr_un address = addressOf(socketPath_);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        !peerIsThisUser(socket.get())) {
        return Answer::nobody;
    }
    if (!sendAll(socket.get(), showRequest)) {
        return Answer::silent;
    }
    QByteArray received;
    while (firstLine(received).isEmpty()) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        if (left <= 0) {
            return Answer::silent;
        }
        pollfd ready{socket.get(), POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return Answer::silent;
        }
        char buffer[longestRequest];
        const ssize_t count = ::recv(socket.get(), buffer, sizeof buffer, 0);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return Answer::silent; // the window hung up without a word
        }
        received.append(buffer, count);
    }
    return firstLine(received) == shownAnswer ? Answer::shown : Answer::silent;
}

// One caller on the window's socket: its request is read as it comes, answered once, and the
// call ended; a caller that says nothing is not kept waiting on.
class FolderClaim::Caller : public QObject {
public:
    Caller(FolderClaim& claim, int socket)
        : QObject(&claim), claim_(claim), socket_(socket),
          readable_(socket, QSocketNotifier::Read) {
        connect(&readable_, &QSocketNotifier::activated, this, [this] { read(); });
        QTimer::singleShot(silentCallerTimeout, this, [this] { end(); });
    }

private:
    void read() {
        char buffer[longestRequest + 1];
        const ssize_t count = ::recv(socket_.get(), buffer, sizeof buffer, MSG_DONTWAIT);
        if (count < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        }
        if (count <= 0) {
            end(); // hung up before a whole request
            return;
        }
        request_.append(buffer, count);
        const QByteArray line = firstLine(request_);
        if (line.isEmpty()) {
            if (request_.size() > longestRequest) {
                end();
            }
            return;
        }
        if (line == showRequest) {
            claim_.comeForward();
            sendAll(socket_.get(), shownAnswer);
        }
        end();
    }

    // The descriptor is let go at once, for the next caller.
    void end() {
        if (ended_) {
            return;
        }
        ended_ = true;
        readable_.setEnabled(false);
        socket_.close();
        claim_.callerEnded();
        deleteLater();
    }

    FolderClaim& claim_;
    Socket socket_;
    QSocketNotifier readable_;
    QByteArray request_;
    bool ended_ = false;
};

void FolderClaim::listen() {
    if (socketPath_.empty()) {
        return;
    }
    Socket listener(newSocket());
    if (listener.get() < 0) {
        return; // later starts find no window to bring forward and say so
    }
    // Nobody answered there just now: it is a socket left by a run that was killed.
    ::unlink(socketPath_.c_str());
    const sockaddr_un address = addressOf(socketPath_);
    if (::bind(listener.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        return;
    }
    // The folder already keeps others out; the socket is the user's alone as well.
    ::chmod(socketPath_.c_str(), S_IRWXU);
    if (::listen(listener.get(), SOMAXCONN) != 0) {
        ::unlink(socketPath_.c_str());
        return;
    }
    ::fcntl(listener.get(), F_SETFL, ::fcntl(listener.get(), F_GETFL) | O_NONBLOCK);
    listener_ = listener.release();
}

void FolderClaim::answerCalls() {
    if (listener_ < 0 || listening_) {
        return;
    }
    listening_ = std::make_unique<QSocketNotifier>(listener_, QSocketNotifier::Read);
    connect(listening_.get(), &QSocketNotifier::activated, this, [this] { acceptCallers(); });
}

void FolderClaim::acceptCallers() {
    while (callers_ < mostCallers) {
        const int socket = ::accept(listener_, nullptr, nullptr);
        if (socket < 0) {
            if (errno == EINTR || errno == ECONNABORTED) {
                continue;
            }
            if (errno != EAGAIN && errno != EWOULDBLOCK) {
                pauseAccepting(); // out of descriptors or memory, for a while
            }
            return;
        }
        ::fcntl(socket, F_SETFD, FD_CLOEXEC);
        if (!peerIsThisUser(socket)) {
            ::close(socket);
            continue;
        }
        ++callers_;
        new Caller(*this, socket);
    }
    listening_->setEnabled(false); // until a caller ends
}

void FolderClaim::pauseAccepting() {
    listening_->setEnabled(false);
    if (pauseRunning_) {
        return;
    }
    pauseRunning_ = true;
    QTimer::singleShot(acceptPause, this, [this] {
        pauseRunning_ = false;
        resumeAccepting();
    });
}

void FolderClaim::resumeAccepting() {
    if (listening_ && callers_ < mostCallers) {
        listening_->setEnabled(true);
    }
}

void FolderClaim::callerEnded() {
    --callers_;
    resumeAccepting(); // a descriptor is free again
}

fs::path FolderClaim::userRuntimeFolder() {
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.startsWith('/') && socketsFitIn(runtime.toStdString()) &&
        isPrivateFolder(runtime.toStdString(), false)) {
        return runtime.toStdString();
    }
    const std::string own = "kvetolik-" + std::to_string(geteuid());
    for (const fs::path& temporary :
         {fs::path(QFile::encodeName(QDir::tempPath()).toStdString()), fs::path("/tmp")}) {
        if (socketsFitIn(temporary / own)) {
            return privateFolderIn(temporary, own);
        }
    }
    return {};
}

fs::path FolderClaim::privateFolderIn(const fs::path& base, const std::string& name) {
    const fs::path folder = base / name;
    ::mkdir(folder.c_str(), 0700); // where it exists already, what it is decides
    return isPrivateFolder(folder, true) ? folder : fs::path();
}

} // namespace platform

#include "FolderClaim.h"

#include <QApplication>
#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSysInfo>
#include <QTimer>
#include <QWidget>

#include <string>
#include <system_error>
#include <thread>

#ifdef Q_OS_UNIX
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;
using namespace std::chrono;

namespace platform {
namespace {

const QByteArray showRequest = QByteArrayLiteral("show\n");
const QByteArray shownAnswer = QByteArrayLiteral("shown\n");
constexpr qint64 longestRequest = 64;
// A caller that says nothing is not kept waiting on.
constexpr milliseconds silentCallerTimeout = seconds(5);
// A lock whose holder is gone but whose process number now belongs to another run of the
// program (a folder copied while its window ran) is taken over once it is this old; a younger
// one may belong to a start that has made the file and is about to lock it.
constexpr auto settledLockAge = seconds(2);

const QString socketNamePrefix = QStringLiteral("kvetolik-");
constexpr qsizetype socketNameHashBytes = 16;

QString toQString(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

// The first half of the SHA-256 of the folder's canonical path: one name for every way of
// writing the folder (a relative path, a symbolic link), and short enough for a socket path.
QString socketNameOf(const fs::path& folder) {
    std::error_code error;
    fs::path canonical = fs::canonical(folder, error);
    if (error) {
        canonical = fs::absolute(folder, error);
    }
    const std::u8string path = canonical.generic_u8string();
    const QByteArray hash = QCryptographicHash::hash(
        QByteArray(reinterpret_cast<const char*>(path.data()), static_cast<qsizetype>(path.size())),
        QCryptographicHash::Sha256);
    return socketNamePrefix + QString::fromLatin1(hash.left(socketNameHashBytes).toHex());
}

// The other end of a local socket runs as this user.
bool peerIsThisUser(const QLocalSocket& socket) {
#if defined(Q_OS_LINUX)
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                      &credentials, &size) == 0 &&
           credentials.uid == geteuid();
#elif defined(Q_OS_UNIX)
    uid_t uid = 0;
    gid_t gid = 0;
    return getpeereid(static_cast<int>(socket.socketDescriptor()), &uid, &gid) == 0 &&
           uid == geteuid();
#else
    // The pipe is made for this user only (UserAccessOption).
    (void)socket;
    return true;
#endif
}

#ifdef Q_OS_UNIX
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
#endif

bool isSettled(const QString& lockFile) {
    std::error_code error;
    const auto changed =
        fs::last_write_time(fs::path(QFile::encodeName(lockFile).toStdString()), error);
    return !error && fs::file_time_type::clock::now() - changed > settledLockAge;
}

} // namespace

FolderClaim::FolderClaim(const fs::path& folder, fs::path socketFolder)
    : lock_(toQString(folder / lockFileName)) {
    // A window runs for days: its lock must never count as stale for its age, only when its
    // process is gone.
    lock_.setStaleLockTime(0);
#ifdef Q_OS_WIN
    // A named pipe, made for this user only.
    (void)socketFolder;
    socketPath_ = socketNameOf(folder).toStdString();
#else
    if (!socketFolder.empty()) {
        socketPath_ = socketFolder / socketNameOf(folder).toStdString();
    }
#endif
}

FolderClaim::~FolderClaim() = default;

FolderClaim::Outcome FolderClaim::claim(milliseconds patience) {
    const auto deadline = steady_clock::now() + patience;
    for (;;) {
        if (lock_.tryLock()) {
            listen();
            return Outcome::claimed;
        }
        // Where no lock can be had (a read-only folder, a lock of another computer's in a
        // shared folder), a window of this computer still answers on its socket.
        const bool lockable =
            lock_.error() == QLockFile::LockFailedError && !heldByAnotherComputer();
        switch (askToShow(deadline)) {
        case Answer::shown:
            return Outcome::handedOver;
        case Answer::silent:
            return Outcome::noAnswer;
        case Answer::nobody:
            break;
        }
        if (!lockable) {
            listen();
            return Outcome::claimed;
        }
        // Nobody answers for the lock: its holder may still be starting, or be gone. Only a
        // lock that no process holds any more can be removed.
        if (isSettled(lock_.fileName()) && lock_.removeStaleLockFile()) {
            continue;
        }
        if (steady_clock::now() >= deadline) {
            return Outcome::noAnswer;
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
}

bool FolderClaim::heldByAnotherComputer() const {
    qint64 pid = 0;
    QString host;
    QString application;
    return lock_.getLockInfo(&pid, &host, &application) && !host.isEmpty() &&
           host != QSysInfo::machineHostName();
}

FolderClaim::Answer FolderClaim::askToShow(steady_clock::time_point deadline) {
    if (socketPath_.empty()) {
        return Answer::nobody;
    }
    QLocalSocket socket;
    socket.connectToServer(toQString(socketPath_));
    if (!socket.waitForConnected(1000) || !peerIsThisUser(socket)) {
        return Answer::nobody;
    }
    const auto left = [&] {
        return static_cast<int>(std::max<milliseconds::rep>(
            0, duration_cast<milliseconds>(deadline - steady_clock::now()).count()));
    };
    socket.write(showRequest);
    while (!socket.canReadLine()) {
        if (socket.state() != QLocalSocket::ConnectedState || left() == 0 ||
            !socket.waitForReadyRead(left())) {
            return Answer::silent;
        }
    }
    return socket.readLine(longestRequest) == shownAnswer ? Answer::shown : Answer::silent;
}

void FolderClaim::listen() {
    if (socketPath_.empty()) {
        return;
    }
    const QString name = toQString(socketPath_);
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // What is left there belongs to a run that was killed: the lock is ours now.
    QLocalServer::removeServer(name);
    if (!server->listen(name)) {
        return; // later starts find no window to bring forward and say so
    }
    server_ = std::move(server);
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) {
            answer(socket);
        }
    });
}

void FolderClaim::answer(QLocalSocket* socket) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!peerIsThisUser(*socket)) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    QTimer::singleShot(silentCallerTimeout, socket, [socket] { socket->abort(); });
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > longestRequest) {
                socket->abort();
            }
            return;
        }
        if (socket->readLine(longestRequest + 1) == showRequest) {
            comeForward();
            socket->write(shownAnswer);
        }
        socket->disconnectFromServer();
    });
}

void FolderClaim::comeForward() {
    if (onShowRequest) {
        onShowRequest();
        return;
    }
    // Still starting, or showing why it could not start: that box comes forward.
    if (QWidget* box = QApplication::activeModalWidget()) {
        box->raise();
        box->activateWindow();
    }
}

fs::path FolderClaim::userSocketFolder() {
#ifdef Q_OS_UNIX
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
#else
    return {};
#endif
}

fs::path FolderClaim::privateFolderIn(const fs::path& base, const std::string& name) {
    const fs::path folder = base / name;
#ifdef Q_OS_UNIX
    ::mkdir(folder.c_str(), 0700); // where it exists already, what it is decides
    return isPrivateFolder(folder, true) ? folder : fs::path();
#else
    std::error_code error;
    fs::create_directory(folder, error);
    return fs::is_directory(fs::symlink_status(folder, error)) ? folder : fs::path();
#endif
}

} // namespace platform

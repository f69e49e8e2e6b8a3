#include "platform/claim/FolderClaim.h"

#include "platform/claim/ClaimCall.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <algorithm>
#include <system_error>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace platform {
namespace {

using namespace claimCall;

QString toQString(const fs::path& path) {
    return QString::fromStdWString(path.wstring());
}

// The pipe is made for this user only (UserAccessOption).
bool peerIsThisUser(const QLocalSocket&) {
    return true;
}

} // namespace

FolderClaim::FolderClaim(const fs::path& folder, fs::path runtimeFolder)
    : lock_(lockPathOf(folder, runtimeFolder)) {
    // A named pipe, made for this user only.
    socketPath_ = socketNameOf(folder).toStdString();
}

FolderClaim::~FolderClaim() = default;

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

// The pipe's server is an object of the GUI thread's: it is made once the event loop answers.
void FolderClaim::listen() {}

void FolderClaim::answerCalls() {
    if (socketPath_.empty() || server_) {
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

fs::path FolderClaim::userRuntimeFolder() {
    // The lock goes into the user's own temporary folder; the socket is a named pipe.
    return fs::path(QDir::toNativeSeparators(QDir::tempPath()).toStdWString());
}

fs::path FolderClaim::privateFolderIn(const fs::path& base, const std::string& name) {
    const fs::path folder = base / name;
    std::error_code error;
    fs::create_directory(folder, error);
    return fs::is_directory(fs::symlink_status(folder, error)) ? folder : fs::path();
}

} // namespace platform

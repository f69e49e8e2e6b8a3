#pragma once

// One running window per data folder. The start that claims a folder holds a lock and listens
// on a local socket, both named after the folder and kept in the user's runtime folder, which
// only this user can reach; a later start on the same folder asks that window to come forward
// and ends, so two windows never save over each other's reminders and preferences. Nothing of
// the claim lives in the data folder: a sync tool would carry it to other computers, and
// whatever sits there cannot hold up a start.

#include "platform/claim/ClaimLock.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>

#if defined(Q_OS_WIN)
class QLocalServer;
class QLocalSocket;
#else
class QSocketNotifier;
#endif

namespace platform {

class FolderClaim : public QObject {
    Q_OBJECT
public:
    enum class Outcome {
        // This start runs the window on the folder.
        claimed,
        // The window already running on the folder was asked to come forward, and answered.
        handedOver,
        // A window of this computer holds the folder but did not answer in time.
        noAnswer,
    };

    // folder: the data folder, which exists. The lock and the socket go into runtimeFolder, by
    // default userRuntimeFolder(); tests name one of their own.
    explicit FolderClaim(const std::filesystem::path& folder,
                         std::filesystem::path runtimeFolder = userRuntimeFolder());
    ~FolderClaim() override;
    FolderClaim(const FolderClaim&) = delete;
    FolderClaim& operator=(const FolderClaim&) = delete;

    // Claims the folder, or asks the window that holds it to come forward; gives up after
    // patience. A lock that no live process holds is taken over, and so is anything else found
    // at its path. Where no lock can be made, the start runs when no window answers.
    // The claim runs on the GUI thread and answers later starts from its event loop at once.
    Outcome claim(std::chrono::milliseconds patience);

    // The same claim in its two halves, which claim() runs one after the other. take() may run
    // on any thread and makes no Qt objects that outlive it: once it has claimed, later starts
    // already reach the socket and wait there. answerCalls(), on the GUI thread after a claim,
    // lets the event loop answer them.
    Outcome take(std::chrono::milliseconds patience);
    void answerCalls();

    // Runs in the claiming program when a later start asks for the window.
    std::function<void()> onShowRequest;

    // The socket of the folder's window and its lock: in the runtime folder, named after the
    // folder's canonical path. Empty when there is no runtime folder.
    std::filesystem::path socketPath() const { return socketPath_; }
    std::filesystem::path lockPath() const { return lock_.path(); }

    // Where this user's locks and sockets live: $XDG_RUNTIME_DIR when it is the user's own and
    // closed to others, else privateFolderIn the temporary folder (or /tmp, where a socket's
    // path would be too long for the system); empty when none can be had.
    static std::filesystem::path userRuntimeFolder();
    // base/name, created when missing, made closed to others when it is this user's; empty
    // when it is not a folder of this user's (another user's, or a symbolic link).
    static std::filesystem::path privateFolderIn(const std::filesystem::path& base,
                                                 const std::string& name);

private:
    enum class Answer {
        shown,  // the window came forward
        silent, // a window took the call and did not answer in time
        nobody, // no window of this user's listens
    };
    Answer askToShow(std::chrono::steady_clock::time_point deadline);
    void listen();
    void comeForward();

    std::filesystem::path socketPath_;
    ClaimLock lock_;
#if defined(Q_OS_WIN)
    void answer(QLocalSocket* socket);
    std::unique_ptr<QLocalServer> server_;
#else
    // A plain Unix socket: the program need not load Qt's network library and the libraries
    // that one brings along only to listen for a later start.
    // The listener is not read while it cannot take a caller (too many at once, or no
    // descriptor or memory left): a waiting caller would wake it again at once, for ever.
    class Caller;
    void acceptCallers();
    void pauseAccepting();
    void resumeAccepting();
    void callerEnded();
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> listening_;
    int callers_ = 0;
    bool pauseRunning_ = false;
#endif
};

} // namespace platform

#pragma once

// One running window per data folder. The start that claims a folder holds a lock file in it
// and listens on a local socket named after the folder, which only this user can reach; a
// later start on the same folder asks that window to come forward and ends, so two windows
// never save over each other's reminders and preferences.

#include <QLockFile>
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

    // The name of the lock file in the data folder.
    static constexpr const char* lockFileName = "KVETOLIK.LCK";

    // folder: the data folder, which exists. The socket goes into socketFolder, by default
    // userSocketFolder(); tests name one of their own.
    explicit FolderClaim(const std::filesystem::path& folder,
                         std::filesystem::path socketFolder = userSocketFolder());
    ~FolderClaim() override;
    FolderClaim(const FolderClaim&) = delete;
    FolderClaim& operator=(const FolderClaim&) = delete;

    // Claims the folder, or asks the window that holds it to come forward; gives up after
    // patience. A lock left by a run that ended without removing it is taken over. Where no
    // lock can be made (a read-only folder) or the lock is another computer's (a shared
    // folder), the start runs when no window of this computer answers.
    // The claim runs on the GUI thread and answers later starts from its event loop at once.
    Outcome claim(std::chrono::milliseconds patience);

    // The same claim in two halves, so that the first may run beside the application object's
    // construction. take() runs on any thread and makes no Qt objects that outlive it: once it
    // has claimed, later starts already reach the socket and wait there. answerCalls(), on the
    // GUI thread after a claim, lets the event loop answer them.
    Outcome take(std::chrono::milliseconds patience);
    void answerCalls();

    // Runs in the claiming program when a later start asks for the window.
    std::function<void()> onShowRequest;

    // The socket of the folder's window: in the socket folder, named after the folder's
    // canonical path. Empty when there is no socket folder.
    std::filesystem::path socketPath() const { return socketPath_; }

    // Where this user's sockets live: $XDG_RUNTIME_DIR when it is the user's own and closed to
    // others, else privateFolderIn the temporary folder (or /tmp, where a socket's path would
    // be too long for the system); empty when none can be had.
    static std::filesystem::path userSocketFolder();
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
    bool heldByAnotherComputer() const;
    void listen();
    void comeForward();

    QLockFile lock_;
    std::filesystem::path socketPath_;
#if defined(Q_OS_WIN)
    void answer(QLocalSocket* socket);
    std::unique_ptr<QLocalServer> server_;
#else
    // A plain Unix socket: the program need not load Qt's network library and the libraries
    // that one brings along only to listen for a later start.
    class Caller;
    void acceptCallers();
    int listener_ = -1;
    std::unique_ptr<QSocketNotifier> listening_;
#endif
};

} // namespace platform

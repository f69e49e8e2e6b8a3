#include "platform/claim/FolderClaim.h"

#include "platform/claim/ClaimCall.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QWidget>

#include <string>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono;

namespace platform {
namespace {

const std::string lockNameSuffix = ".lock";

} // namespace

QString claimCall::socketNameOf(const fs::path& folder) {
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

fs::path claimCall::lockPathOf(const fs::path& folder, const fs::path& runtimeFolder) {
    if (runtimeFolder.empty()) {
        return {};
    }
    return runtimeFolder / (socketNameOf(folder).toStdString() + lockNameSuffix);
}

FolderClaim::Outcome FolderClaim::claim(milliseconds patience) {
    const Outcome outcome = take(patience);
    if (outcome == Outcome::claimed) {
        answerCalls();
    }
    return outcome;
}

FolderClaim::Outcome FolderClaim::take(milliseconds patience) {
    const auto deadline = steady_clock::now() + patience;
    for (;;) {
        const ClaimLock::State lock = lock_.tryTake();
        // A window that listens is asked before the socket is made anew, lock or no lock: one
        // whose lock went missing still runs on the folder.
        switch (askToShow(deadline)) {
        case Answer::shown:
            lock_.release();
            return Outcome::handedOver;
        case Answer::silent:
            lock_.release();
            return Outcome::noAnswer;
        case Answer::nobody:
            break;
        }
        // Where no lock can be had, the socket alone keeps the one window.
        if (lock != ClaimLock::State::held) {
            listen();
            return Outcome::claimed;
        }
        // Its holder lives and does not listen yet: it may still be starting.
        if (steady_clock::now() >= deadline) {
            return Outcome::noAnswer;
        }
        std::this_thread::sleep_for(milliseconds(50));
    }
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

} // namespace platform

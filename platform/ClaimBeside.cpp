#include "ClaimBeside.h"

#include "Bootstrap.h"
#include "Paths.h"

#include <QThread>

namespace platform {

ClaimBeside::ClaimBeside(const std::filesystem::path* folder)
    : folder_(folder ? std::optional(*folder) : std::nullopt),
      // Qt takes the first thread that makes one of its objects for the main thread, and the
      // claim made beside is handed to this one.
      gui_(QThread::currentThread()),
      work_(folder ? std::function<void()>([this] { run(); }) : std::function<void()>()) {}

std::optional<ClaimBeside::Claim> ClaimBeside::takeFor(const std::filesystem::path& folder) {
    try {
        work_.wait();
    } catch (...) {
        return std::nullopt;
    }
    std::optional<Claim> made;
    if (claim_.claim && folder == *folder_) {
        made = std::move(claim_);
    }
    claim_.claim.reset(); // a claim on another folder is let go at once
    return made;
}

ClaimBeside::Claim ClaimBeside::claimHere() {
    const std::filesystem::path data = hostPath(dataDirectoryPath);
    createFolder(data);
    Claim made{std::make_unique<FolderClaim>(data)};
    made.outcome = made.claim->take(patienceWithRunningWindow);
    return made;
}

void ClaimBeside::run() {
    std::filesystem::path data = hostPath(dataDirectoryPath);
    if (!folder_->empty()) {
        createFolder(*folder_);
        data = hostPath(dataDirectoryPath, std::filesystem::absolute(*folder_));
    }
    createFolder(data);
    auto claim = std::make_unique<FolderClaim>(data);
    claim_.outcome = claim->take(patienceWithRunningWindow);
    claim->moveToThread(gui_);
    claim_.claim = std::move(claim);
}

} // namespace platform

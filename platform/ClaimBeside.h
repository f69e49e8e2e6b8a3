#pragma once

// The data folder claimed while the application object connects to the window system, where
// the command line as given already names the folder: the lock file's write to disk and the
// socket's set-up then cost the start nothing. The working directory stays the start's own
// until the application object is made, as it would read files named relative to it there.

#include "FolderClaim.h"
#include "SideWork.h"

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

class QThread;

namespace platform {

// A window that starts big files may take seconds to answer.
inline constexpr std::chrono::seconds patienceWithRunningWindow{10};

class ClaimBeside {
public:
#if defined(Q_OS_WIN)
    // A later start calls a named pipe, whose server only the GUI thread makes and only once
    // the claim has succeeded: until then a later start would find no window to ask and wait.
    static constexpr bool possible = false;
#else
    static constexpr bool possible = true;
#endif

    struct Claim {
        std::unique_ptr<FolderClaim> claim;
        FolderClaim::Outcome outcome = FolderClaim::Outcome::claimed;
    };

    // Claims folder (empty: the working directory) on a thread of its own; nothing when there
    // is no folder to claim yet.
    explicit ClaimBeside(const std::filesystem::path* folder);

    // The claim made beside, where it was made for folder; nothing where the start is to claim
    // on its own, as it does when the application object took options out of the command
    // line or when the claim met a problem that the start's own claim then reports.
    std::optional<Claim> takeFor(const std::filesystem::path& folder);

    // The working directory's DATA folder claimed on this thread.
    static Claim claimHere();

private:
    void run();

    const std::optional<std::filesystem::path> folder_;
    QThread* const gui_;
    Claim claim_;
    SideWork work_;
};

} // namespace platform

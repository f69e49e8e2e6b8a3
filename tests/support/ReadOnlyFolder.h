#pragma once

#include <filesystem>
#include <fstream>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// While alive, nothing can be created in the folder or renamed into it, for root as for anyone:
// its write permission is taken away, and this thread gives up the capability with which root
// writes past permissions. The files in it can still be read. The window's saves run on the
// thread that made this.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(std::filesystem::path folder) : folder_(std::move(folder)) {
        namespace fs = std::filesystem;
        mode_ = fs::status(folder_).permissions();
        fs::permissions(folder_,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        syscall(SYS_capget, &header_, held_);
        __user_cap_data_struct lowered[2] = {held_[0], held_[1]};
        lowered[CAP_TO_INDEX(CAP_DAC_OVERRIDE)].effective &= ~CAP_TO_MASK(CAP_DAC_OVERRIDE);
        syscall(SYS_capset, &header_, lowered);
    }
    ~ReadOnlyFolder() {
        syscall(SYS_capset, &header_, held_);
        std::filesystem::permissions(folder_, mode_);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // Whether a new file is refused there now, as the window's save will find.
    bool refusesNewFiles() const {
        const std::filesystem::path probe = folder_ / "probe-of-a-read-only-folder";
        const bool made = std::ofstream(probe).is_open();
        if (made) {
            std::filesystem::remove(probe);
        }
        return !made;
    }

private:
    std::filesystem::path folder_;
    std::filesystem::perms mode_{};
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct held_[2]{};
};

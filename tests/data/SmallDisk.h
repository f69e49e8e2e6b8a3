#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

enum class DiskState { writable, readOnly };

// Runs work in a child process that sees a fresh tmpfs of the given size mounted over folder
// (its own mount namespace, inside a user namespace when not root), the working directory
// there. prepare fills the disk first; then it is made read-only if asked. Returns what work
// returned, or nothing when this host lets no process mount a file system.
std::optional<std::string> onSmallDisk(const std::filesystem::path& folder, std::size_t bytes,
                                       DiskState state, const std::function<void()>& prepare,
                                       const std::function<std::string()>& work);

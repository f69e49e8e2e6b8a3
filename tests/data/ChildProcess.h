#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Runs work in a forked child process and returns the text it gave, or nothing when the child
// ended without giving one. What the child changes in memory stays in the child.
std::optional<std::string> inChildProcess(const std::function<std::optional<std::string>()>& work);

enum class DiskState { writable, readOnly };

// Runs work in a child process that sees a fresh tmpfs of the given size mounted over folder
// (its own mount namespace, inside a user namespace when not root), the working directory
// there. prepare fills the disk first; then it is made read-only if asked. Returns what work
// returned, or nothing when this host lets no process mount a file system.
std::optional<std::string> onSmallDisk(const std::filesystem::path& folder, std::size_t bytes,
                                       DiskState state, const std::function<void()>& prepare,
                                       const std::function<std::string()>& work);

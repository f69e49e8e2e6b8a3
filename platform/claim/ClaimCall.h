#pragma once

// What a later start and the folder's window say to each other, and where they meet: shared by
// the claim and its halves for Windows (a named pipe) and for POSIX systems (a Unix socket).

#include <QByteArray>
#include <QString>

#include <chrono>
#include <filesystem>

namespace platform::claimCall {

inline const QByteArray showRequest = QByteArrayLiteral("show\n");
inline const QByteArray shownAnswer = QByteArrayLiteral("shown\n");
inline constexpr qint64 longestRequest = 64;
// A caller that says nothing is not kept waiting on.
inline constexpr std::chrono::milliseconds silentCallerTimeout = std::chrono::seconds(5);

inline const QString socketNamePrefix = QStringLiteral("kvetolik-");
inline constexpr qsizetype socketNameHashBytes = 16;

// The first half of the SHA-256 of the folder's canonical path: one name for every way of
// writing the folder (a relative path, a symbolic link), and short enough for a socket path.
QString socketNameOf(const std::filesystem::path& folder);

// The folder's lock in runtimeFolder; empty where there is no runtime folder.
std::filesystem::path lockPathOf(const std::filesystem::path& folder,
                                 const std::filesystem::path& runtimeFolder);

} // namespace platform::claimCall

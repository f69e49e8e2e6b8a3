#pragma once

// Tells when a file may have changed: written in place, replaced by a rename into its folder (as
// editors and sync tools save), or removed. Changes that come close together are told once, a
// moment after the last of them. A symbolic link is watched with its target.

#include "platform/base/Handlers.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <filesystem>

namespace platform {

class FileWatch : public QObject {
    Q_OBJECT
public:
    explicit FileWatch(const std::filesystem::path& file, QObject* parent = nullptr);

    // Runs through the error report.
    ClickHandler onChange;

    // Tells again a moment from now, as if the file had changed: for a change that was seen
    // while its writer was still at work.
    void lookAgain() { settle_.start(); }

private:
    void watch();

    std::filesystem::path file_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
};

} // namespace platform

#include "platform/system/FileWatch.h"

#include "platform/system/MessageBoxes.h"

#include <QFile>
#include <QStringList>

#include <system_error>

namespace fs = std::filesystem;

namespace platform {
namespace {

// A save by rename arrives as a few events in a row: the file goes, the folder changes.
constexpr int settleMilliseconds = 100;

QString toQString(const fs::path& path) {
    return QFile::decodeName(QByteArray::fromStdString(path.string()));
}

} // namespace

FileWatch::FileWatch(const fs::path& file, QObject* parent) : QObject(parent) {
    std::error_code ignored;
    file_ = fs::absolute(file, ignored);
    settle_.setSingleShot(true);
    settle_.setInterval(settleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] {
        // A file replaced by a rename is a new file, which the watch must be given again.
        watch();
        runReported(onChange);
    });
    const auto changed = [this] { settle_.start(); };
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, changed);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, changed);
    watch();
}

void FileWatch::watch() {
    QStringList paths;
    const auto add = [&paths](const fs::path& path) {
        const QString name = toQString(path);
        if (!paths.contains(name)) {
            paths.append(name);
        }
    };
    std::error_code error;
    add(file_);
    add(file_.parent_path());
    const fs::path target = fs::canonical(file_, error);
    if (!error) {
        add(target);
        add(target.parent_path());
    }
    const QStringList watched = watcher_.files() + watcher_.directories();
    for (const QString& path : paths) {
        if (!watched.contains(path) && QFile::exists(path)) {
            watcher_.addPath(path);
        }
    }
}

} // namespace platform

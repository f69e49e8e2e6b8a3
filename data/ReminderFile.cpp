#include "ReminderFile.h"

#include "Collation.h"
#include "ConflictNames.h"
#include "HostFiles.h"
#include "RecordReader.h"
#include "StringListFile.h"
#include "VersionMerge.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <optional>
#include <random>
#include <string_view>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A program that changes the file again and again (a script appending a line every few
// milliseconds, a sync tool catching up) is merged with for this long before the save gives up.
constexpr auto keepTrying = std::chrono::seconds(5);
// The pause after a try that met a change grows to this, at random within it, so that the
// save and a writer that works in a rhythm do not meet at every try.
constexpr auto longestPause = std::chrono::milliseconds(64);

} // namespace

bool ReminderFile::differs(const FileContent& content) const {
    return content.bytes && versionOf(*content.bytes) != known_;
}

void ReminderFile::loaded(FileVersion onDisk, LineBase base) {
    known_ = onDisk;
    base_ = std::move(base);
    knownIdentity_ = fileIdentity(file_);
    shared_.reset();
    baseShared_ = false;
    removedSinceShared_.clear();
    lastSave_.reset();
}

void ReminderFile::carryIn(List& list, const std::string& bytes) {
    const bool replaced = replacedSinceKnown();
    const PackedLines incoming = splitPackedLines(bytes, EmptyLines::drop);
    list.carry(base_, incoming);
    known_ = versionOf(bytes);
    base_ = LineBase::of(incoming);
    knownIdentity_ = fileIdentity(file_);
    tookFromOutside(base_, replaced);
}

bool ReminderFile::replacedSinceKnown() const {
    const std::optional<FileIdentity> now = fileIdentity(file_);
    return now && knownIdentity_ && *now != *knownIdentity_;
}

void ReminderFile::tookFromOutside(const LineBase& lines, bool replaced) {
    if (!replaced) {
        baseShared_ = false;
        return;
    }
    shared_ = std::make_shared<const LineBase>(lines);
    baseShared_ = true;
    removedSinceShared_.clear();
}

namespace {

// The hashes of a that b lacks, as many times as a has them more; both sorted.
std::vector<std::size_t> without(const std::vector<std::size_t>& a,
                                 const std::vector<std::size_t>& b) {
    std::vector<std::size_t> rest;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
    return rest;
}

} // namespace

void ReminderFile::wrote(const LineBase& before) {
    const std::vector<std::size_t>& now = base_.hashes();
    const std::vector<std::size_t>& was = before.hashes();
    LastSave save{known_, shared_, baseShared_ && shared_, without(now, was), without(was, now)};
    removedSinceShared_.insert(removedSinceShared_.end(), save.removed.begin(), save.removed.end());
    lastSave_ = std::move(save);
    baseShared_ = false;
    knownIdentity_ = fileIdentity(file_);
}

ReminderFile::Look ReminderFile::takeOutsideChange(List& list) {
    if (host::openForWriting(file_) == true) {
        return Look::busy;
    }
    // A file that is gone or cannot be read now changes nothing here: the next save writes the
    // list, whole.
    const FileContent now = readWholeFile(file_);
    if (!differs(now)) {
        return Look::unchanged;
    }
    carryIn(list, *now.bytes);
    return Look::carried;
}

void ReminderFile::save(List& list) {
    const auto deadline = std::chrono::steady_clock::now() + keepTrying;
    std::minstd_rand random(std::random_device{}());
    auto pause = std::chrono::milliseconds(1);
    // Once the list has replaced the file, the user's change is saved: what fails after that
    // only leaves someone else's lines, which the list holds, for the next save to write.
    bool landed = false;
    for (;;) {
        Replacement replacement;
        try {
            replacement = saveOnce(list);
        } catch (const FileError&) {
            if (landed) {
                return;
            }
            throw;
        }
        if (replacement.replaced && !replacement.displaced) {
            return;
        }
        landed = landed || replacement.replaced;
        if (std::chrono::steady_clock::now() >= deadline) {
            if (landed) {
                return;
            }
            throw FileError(saveFailure(file_, FileProblem::keepsChanging));
        }
        if (!replacement.replaced) {
            std::this_thread::sleep_for(std::chrono::microseconds(
                std::uniform_int_distribution<long>(0, pause.count() * 1000)(random)));
            pause = std::min(pause * 2, longestPause);
        }
    }
}

namespace {

// What a program appended to read to make now, in whole lines; nothing when now is not read with
// lines added at its end.
std::optional<std::string_view> appendedTo(std::string_view read, std::string_view now) {
    const auto endsLine = [](std::string_view bytes) {
        return bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
    };
    if (now.size() <= read.size() || !now.starts_with(read) || !endsLine(read) || !endsLine(now)) {
        return std::nullopt;
    }
    return now.substr(read.size());
}

} // namespace

Replacement ReminderFile::saveOnce(List& list) {
    const FileContent now = readSettledFile(file_);
    if (!now.bytes && !now.missing()) {
        // What cannot be read cannot be checked for someone else's lines: it stays.
        throw FileError(saveFailure(file_, now.error));
    }
    if (differs(now)) {
        carryIn(list, *now.bytes);
    }
    // A file that is gone is written anew with the whole list.
    const std::optional<FileVersion> expected =
        now.bytes ? std::optional(versionOf(*now.bytes)) : std::nullopt;
    const auto onlyAppended = [&](const FileContent& content) {
        return now.bytes && content.bytes && appendedTo(*now.bytes, *content.bytes);
    };
    const std::string bytes = list.bytes();
    // Lines another program appended meanwhile do not hold the save up: they come back with
    // what the new file displaces.
    Replacement replacement = replaceWholeFileSeeing(file_, bytes, [&](const FileContent& current) {
        if (holdsExpected(current, expected)) {
            return SinceRead::unchanged;
        }
        return onlyAppended(current) ? SinceRead::appended : SinceRead::changed;
    });
    if (!replacement.replaced) {
        return replacement;
    }
    LineBase seen = std::exchange(base_, list.base());
    known_ = versionOf(bytes);
    wrote(seen);
    const std::optional<FileContent>& displaced = replacement.displaced;
    if (!displaced || !displaced->bytes || holdsExpected(*displaced, expected)) {
        replacement.displaced.reset();
        return replacement;
    }
    // Someone wrote the file in the moment before it was replaced, or was still writing the old
    // one: the list takes that too, as lines of this computer.
    list.carry(seen, splitPackedLines(*displaced->bytes, EmptyLines::drop));
    tookFromOutside(seen, false);
    if (const std::optional<std::string_view> appended =
            appendedTo(*now.bytes, *displaced->bytes)) {
        // Lines appended to the old file are appended to the new one, as their program would
        // have done a moment later; whatever else it appends there meanwhile stays with them.
        appendToFile(file_, *appended);
        base_ = list.base();
        known_ = versionOf(bytes + std::string(*appended));
        lastSave_->version = known_;
        knownIdentity_ = fileIdentity(file_);
        replacement.displaced.reset();
        return replacement;
    }
    // Anything else is saved again at once.
    return replacement;
}

namespace {

// Text whose lines, if it has any, include a reminder: what a copy of the reminder file holds.
bool holdsReminders(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) {
        return false;
    }
    const PackedLines lines = splitPackedLines(bytes, EmptyLines::drop);
    return lines.empty() || std::any_of(lines.begin(), lines.end(), [](std::string_view line) {
               return readRecordView(line).has_value();
           });
}

// The merged lines as the window's list writes them, in its order; a change someone makes while
// they are written is carried under them as under the window's own changes.
class MergedList final : public ReminderFile::List {
public:
    explicit MergedList(PackedLines lines) : lines_(sortedLines(std::move(lines)).lines) {}
    std::string bytes() const override { return joinLines(lines_); }
    LineBase base() const override { return LineBase::of(lines_); }
    void carry(const LineBase& base, const PackedLines& incoming) override {
        PackedLines carried;
        for (const std::string& line : carryChanges(base, lines_.toVector(), incoming).lines) {
            carried.push_back(line);
        }
        lines_ = sortedLines(std::move(carried)).lines;
    }
    const PackedLines& lines() const { return lines_; }

private:
    PackedLines lines_;
};

bool contains(const std::vector<std::size_t>& sorted, std::size_t hash) {
    return std::binary_search(sorted.begin(), sorted.end(), hash);
}

} // namespace

std::shared_ptr<const LineBase> ReminderFile::mergeAncestor() const {
    if (lastSave_ && lastSave_->shared) {
        return lastSave_->shared;
    }
    // Nothing known to be shared: only what the list itself deleted counts as deleted.
    return std::make_shared<const LineBase>(removedSinceShared_);
}

ReminderFile::CopyAction ReminderFile::actionFor(const FileVersion& copy, const FileVersion& file,
                                                 const PackedLines& now,
                                                 std::chrono::steady_clock::time_point seen) const {
    if (!lastSave_ || !lastSave_->shared) {
        // Nothing known to be shared: no computer can tell better, and every merge of this kind
        // keeps every line.
        return CopyAction::merge;
    }
    const LastSave& last = *lastSave_;
    const bool copyIsLast = copy == last.version;
    const bool fileIsLast = file == last.version;
    // The two versions are the list's last save and the other computer's, and the list knows
    // what both started from.
    if (last.fromShared && (copyIsLast || fileIsLast)) {
        return CopyAction::merge;
    }
    // The copy is the list's last save, and the file holds what it changed: the other computer
    // has merged it.
    if (copyIsLast && !fileIsLast && !(last.added.empty() && last.removed.empty())) {
        const LineBase file = LineBase::of(now);
        const std::vector<std::size_t>& in = file.hashes();
        const bool added = std::all_of(last.added.begin(), last.added.end(),
                                       [&](std::size_t hash) { return contains(in, hash); });
        const bool removed =
            std::none_of(last.removed.begin(), last.removed.end(), [&](std::size_t hash) {
                return contains(in, hash) && !contains(last.added, hash);
            });
        if (added && removed) {
            return CopyAction::drop;
        }
    }
    return std::chrono::steady_clock::now() - seen >= copyPatience_ ? CopyAction::merge
                                                                    : CopyAction::wait;
}

ReminderFile::CopiesTaken ReminderFile::takeConflictCopies(List& list) {
    CopiesTaken taken;
    // A save's temporary that a sync tool brought from the other computer goes too.
    removeStaleTemporaries(file_);
    const std::vector<fs::path> copies = conflictCopiesOf(file_);
    const auto listed = [&](const fs::path& copy) {
        return std::binary_search(copies.begin(), copies.end(), copy);
    };
    std::erase_if(copiesSeen_, [&](const auto& seen) { return !listed(seen.first); });
    std::erase_if(refusedCopies_, [&](const auto& refused) { return !listed(refused.first); });
    if (copies.empty()) {
        return taken;
    }
    const auto now = std::chrono::steady_clock::now();
    for (const fs::path& copy : copies) {
        copiesSeen_.try_emplace(copy, now);
    }
    if (host::openForWriting(file_) == true) {
        taken.busy = true;
        return taken;
    }
    // A file that is gone or cannot be read now has nothing to merge into: the next look.
    const FileContent fileNow = readWholeFile(file_);
    if (!fileNow.bytes) {
        return taken;
    }
    const FileVersion fileVersion = versionOf(*fileNow.bytes);
    const PackedLines fileLines = splitPackedLines(*fileNow.bytes, EmptyLines::drop);
    const std::shared_ptr<const LineBase> ancestor = mergeAncestor();

    struct Done {
        fs::path copy;
        FileVersion version;
    };
    std::vector<Done> done;
    std::vector<PackedLines> merging;
    const auto refuse = [&](const fs::path& copy, const FileVersion& version) {
        const auto [at, isNew] = refusedCopies_.try_emplace(copy, version);
        if (isNew || at->second != version) {
            at->second = version;
            taken.refused.push_back(copy);
        }
    };
    for (const fs::path& copy : copies) {
        if (host::openForWriting(copy) == true) {
            taken.busy = true;
            continue;
        }
        const FileContent content = readWholeFile(copy);
        if (!content.bytes) {
            if (!content.missing()) {
                refuse(copy, {}); // a folder, a pipe, or unreadable
            }
            continue;
        }
        const FileVersion version = versionOf(*content.bytes);
        if (*content.bytes == *fileNow.bytes) {
            done.push_back({copy, version});
            continue;
        }
        if (!holdsReminders(*content.bytes)) {
            refuse(copy, version);
            continue;
        }
        PackedLines lines = splitPackedLines(*content.bytes, EmptyLines::drop);
        // A copy that would change nothing goes whoever merges it.
        if (mergeVersions(ancestor.get(), {&fileLines, &lines}) == fileLines) {
            done.push_back({copy, version});
            continue;
        }
        const auto seen = copiesSeen_[copy];
        switch (actionFor(version, fileVersion, fileLines, seen)) {
        case CopyAction::merge:
            merging.push_back(std::move(lines));
            done.push_back({copy, version});
            break;
        case CopyAction::drop:
            done.push_back({copy, version});
            break;
        case CopyAction::wait:
            if (!taken.lookAgainAt || seen + copyPatience_ < *taken.lookAgainAt) {
                taken.lookAgainAt = seen + copyPatience_;
            }
            break;
        }
    }

    // Each time to look again is told once, unless it is so near that a look came early.
    if (taken.lookAgainAt) {
        if (toldLookAgainAt_ == taken.lookAgainAt &&
            *taken.lookAgainAt - now > std::chrono::seconds(1)) {
            taken.lookAgainAt.reset();
        } else {
            toldLookAgainAt_ = taken.lookAgainAt;
        }
    }

    if (!merging.empty()) {
        std::vector<const PackedLines*> versions = {&fileLines};
        for (const PackedLines& lines : merging) {
            versions.push_back(&lines);
        }
        MergedList merged(mergeVersions(ancestor.get(), versions));
        // The file the merge replaces came from outside when the list has not taken it yet.
        const bool fromOutside = differs(fileNow);
        const bool replaced = fromOutside && replacedSinceKnown();
        ReminderFile writer(file_);
        writer.loaded(fileVersion, LineBase::of(fileLines));
        try {
            writer.save(merged);
        } catch (const FileError&) {
            return taken; // the copies stay for a save that can write
        }
        const LineBase before = base_;
        list.carry(base_, merged.lines());
        base_ = LineBase::of(merged.lines());
        known_ = writer.known_;
        taken.reminders = static_cast<int>(without(base_.hashes(), before.hashes()).size());
        if (fromOutside) {
            tookFromOutside(LineBase::of(fileLines), replaced);
        }
        wrote(LineBase::of(fileLines));
    }
    for (const Done& copy : done) {
        // A copy that someone rewrote meanwhile is not what was merged: it stays.
        const FileContent content = readWholeFile(copy.copy);
        std::error_code error;
        if (content.bytes && versionOf(*content.bytes) == copy.version &&
            fs::remove(copy.copy, error)) {
            copiesSeen_.erase(copy.copy);
            ++taken.copies;
        }
    }
    return taken;
}

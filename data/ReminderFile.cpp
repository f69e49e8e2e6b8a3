#include "data/ReminderFile.h"

#include "data/Collation.h"
#include "data/ConflictNames.h"
#include "data/HostFiles.h"
#include "data/RecordReader.h"
#include "data/SideWork.h"
#include "data/StringListFile.h"
#include "data/VersionMerge.h"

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

// What a program appended to the file of version read to make now, in whole lines; nothing when
// now is not that file with lines added at its end.
std::optional<std::string_view> appendedTo(const FileVersion& read, std::string_view now) {
    const auto endsLine = [](std::string_view bytes) {
        return bytes.empty() || bytes.back() == '\n' || bytes.back() == '\r';
    };
    const std::string_view start = now.substr(0, read.size);
    if (now.size() <= read.size || versionOf(start) != read || !endsLine(start) || !endsLine(now)) {
        return std::nullopt;
    }
    return now.substr(read.size);
}

} // namespace

bool ReminderFile::differs(const FileContent& content) const {
    return content.bytes && versionOf(*content.bytes) != known_;
}

void ReminderFile::loaded(FileVersion onDisk, LineBase base) {
    known_ = onDisk;
    base_ = std::move(base);
    knownIdentity_ = fileIdentity(file_);
    history_.startedOn(base_);
}

PackedLines ReminderFile::carryIn(List& list, std::string bytes) {
    const bool replaced = replacedSinceKnown();
    known_ = versionOf(bytes);
    // The bytes are not needed after the split: it takes their buffer.
    PackedLines incoming = splitNonEmptyInPlace(std::move(bytes)).lines;
    // What the next change is measured against is made beside the carry, which only reads the
    // lines too.
    LineBase next;
    SideWork measuring(
        [&] {
            next = LineBase::of(incoming);
            next.hashes();
        },
        incoming.size() >= linesWorthASideThread);
    list.carry(base_, incoming);
    measuring.wait();
    const LineBase before = std::exchange(base_, std::move(next));
    knownIdentity_ = fileIdentity(file_);
    tookFromOutside(before, replaced);
    return incoming;
}

bool ReminderFile::replacedSinceKnown() const {
    const std::optional<FileIdentity> now = fileIdentity(file_);
    return now && knownIdentity_ && *now != *knownIdentity_;
}

void ReminderFile::tookFromOutside(const LineBase& before, bool replaced) {
    history_.changed(replaced ? SharedHistory::Change::taken : SharedHistory::Change::local, known_,
                     before, base_);
}

void ReminderFile::wrote(const LineBase& before) {
    history_.changed(SharedHistory::Change::saved, known_, before, base_);
    knownIdentity_ = fileIdentity(file_);
}

ReminderFile::Look ReminderFile::takeOutsideChange(List& list) {
    linesCarried_.reset();
    if (host::openForWriting(file_) == true) {
        return Look::busy;
    }
    // A file that is gone or cannot be read now changes nothing here: the next save writes the
    // list, whole.
    FileLook now = readWholeFileUnless(file_, known_);
    if (now.expected || !differs(now.content)) {
        return Look::unchanged;
    }
    PackedLines carried = carryIn(list, std::move(*now.content.bytes));
    linesCarried_ = LinesCarried{known_, std::move(carried)};
    return Look::carried;
}

std::optional<PackedLines> ReminderFile::takeLinesCarried() {
    std::optional<LinesCarried> carried = std::exchange(linesCarried_, std::nullopt);
    if (!carried || carried->version != known_) {
        return std::nullopt;
    }
    return std::move(carried->lines);
}

void ReminderFile::save(List& list) {
    linesCarried_.reset();
    replace(list);
    waiting_ = {};
}

void ReminderFile::replace(List& list) {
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

// The lines as the file holds them, and what a list of them measures its changes against.
Content linesContent(const PackedLines& lines, LineBase& base) {
    return [&lines, &base](ContentSink& sink) {
        std::vector<std::size_t> hashes;
        hashes.reserve(lines.size());
        for (const std::string_view line : lines) {
            sink.put(line);
            sink.put("\r\n");
            hashes.push_back(lineHash(line));
        }
        base = LineBase(std::move(hashes));
    };
}

} // namespace

Replacement ReminderFile::saveOnce(List& list) {
    // The file is read whole only when someone else changed it.
    FileLook now = readSettledFileUnless(file_, known_);
    if (!now.expected && !now.content.bytes && !now.content.missing()) {
        // What cannot be read cannot be checked for someone else's lines: it stays.
        throw FileError(saveFailure(file_, now.content.error));
    }
    // A file that is gone is written anew with the whole list.
    const bool exists = now.expected || now.content.bytes;
    if (!now.expected && differs(now.content)) {
        carryIn(list, std::move(*now.content.bytes));
    }
    const std::optional<FileVersion> expected = exists ? std::optional(known_) : std::nullopt;
    const auto onlyAppended = [&](const FileContent& content) {
        return expected && content.bytes && appendedTo(*expected, *content.bytes);
    };
    LineBase written;
    // Lines another program appended meanwhile do not hold the save up: they come back with
    // what the new file displaces.
    Replacement replacement = replaceWholeFileSeeing(
        file_, linesContent(list.linesToSave(), written), expected,
        [&](const FileContent& current) {
            if (holdsExpected(current, expected)) {
                return SinceRead::unchanged;
            }
            return onlyAppended(current) ? SinceRead::appended : SinceRead::changed;
        });
    if (!replacement.replaced) {
        return replacement;
    }
    LineBase seen = std::exchange(base_, std::move(written));
    known_ = replacement.written.version();
    wrote(seen);
    const std::optional<FileContent>& displaced = replacement.displaced;
    if (!displaced || !displaced->bytes || holdsExpected(*displaced, expected)) {
        replacement.displaced.reset();
        return replacement;
    }
    // Someone wrote the file in the moment before it was replaced, or was still writing the old
    // one: the list takes that too, as lines of this computer.
    list.carry(seen, splitPackedLines(*displaced->bytes, EmptyLines::drop));
    if (const std::optional<std::string_view> appended = appendedTo(*expected, *displaced->bytes)) {
        // Lines appended to the old file are appended to the new one, as their program would
        // have done a moment later; whatever else it appends there meanwhile stays with them.
        appendToFile(file_, *appended);
        base_ = LineBase::of(list.linesToSave());
        known_ = replacement.written.add(*appended).version();
        history_.lastChangeGave(known_);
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
    const PackedLines& linesToSave() const override { return lines_; }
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

} // namespace

namespace {

// The list as it is, noting whether it took someone else's lines.
class NotedList final : public ReminderFile::List {
public:
    explicit NotedList(ReminderFile::List& list) : list_(list) {}

    const PackedLines& linesToSave() const override { return list_.linesToSave(); }
    void carry(const LineBase& base, const PackedLines& incoming) override {
        list_.carry(base, incoming);
        carried = true;
    }

    bool carried = false;

private:
    ReminderFile::List& list_;
};

} // namespace

ReminderFile::OutsideLook ReminderFile::lookOutside(List& list) {
    NotedList noted(list);
    OutsideLook look;
    look.copies = takeConflictCopies(noted);
    const Look file = takeOutsideChange(noted);
    look.carried = noted.carried;
    look.lookAgain = file == Look::busy || look.copies.busy;
    return look;
}

ReminderFile::CopiesTaken ReminderFile::takeConflictCopies(List& list) {
    CopiesTaken taken;
    // A save's temporary that a sync tool brought from the other computer goes too.
    removeStaleTemporaries(file_);
    // Each merge writes the file anew, and the next copy is judged against it.
    constexpr int mostMerges = 16;
    for (int merges = 0; merges < mostMerges && takeOneConflictCopy(list, taken); ++merges) {
    }
    // Each time to look again is told once, unless it is so near that a look came early.
    if (taken.lookAgainAt) {
        if (toldLookAgainAt_ == taken.lookAgainAt &&
            *taken.lookAgainAt - std::chrono::steady_clock::now() > std::chrono::seconds(1)) {
            taken.lookAgainAt.reset();
        } else {
            toldLookAgainAt_ = taken.lookAgainAt;
        }
    }
    return taken;
}

bool ReminderFile::takeOneConflictCopy(List& list, CopiesTaken& taken) {
    const std::vector<fs::path> copies = conflictCopiesOf(file_);
    const auto listed = [&](const fs::path& copy) {
        return std::binary_search(copies.begin(), copies.end(), copy);
    };
    std::erase_if(copiesSeen_, [&](const auto& seen) { return !listed(seen.first); });
    std::erase_if(refusedCopies_, [&](const auto& refused) { return !listed(refused.first); });
    if (copies.empty()) {
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    for (const fs::path& copy : copies) {
        copiesSeen_.try_emplace(copy, now);
    }
    if (host::openForWriting(file_) == true) {
        taken.busy = true;
        return false;
    }
    // A file that is gone or cannot be read now has nothing to merge into: the next look.
    const FileContent fileNow = readWholeFile(file_);
    if (!fileNow.bytes) {
        return false;
    }
    const FileVersion fileVersion = versionOf(*fileNow.bytes);
    const PackedLines fileLines = splitPackedLines(*fileNow.bytes, EmptyLines::drop);

    const auto remove = [&](const fs::path& copy, const FileVersion& version) {
        // A copy that someone rewrote meanwhile is not what was merged: it stays.
        const FileContent content = readWholeFile(copy);
        std::error_code error;
        if (content.bytes && versionOf(*content.bytes) == version && fs::remove(copy, error)) {
            copiesSeen_.erase(copy);
            ++taken.copies;
        }
    };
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
            remove(copy, version);
            continue;
        }
        if (!holdsReminders(*content.bytes)) {
            refuse(copy, version);
            continue;
        }
        const PackedLines lines = splitPackedLines(*content.bytes, EmptyLines::drop);
        const SharedHistory::Judgement judgement =
            history_.judge(version, fileVersion, lines, fileLines);
        using Verdict = SharedHistory::Judgement::Verdict;
        if (judgement.verdict == Verdict::removeOnly) {
            remove(copy, version);
            continue;
        }
        const auto seen = copiesSeen_[copy];
        if (judgement.verdict == Verdict::mergeLater && now - seen < copyPatience_) {
            if (!taken.lookAgainAt || seen + copyPatience_ < *taken.lookAgainAt) {
                taken.lookAgainAt = seen + copyPatience_;
            }
            continue;
        }
        MergedList merged(mergeVersions(judgement.ancestor.get(), {&fileLines, &lines}));
        if (merged.lines() == sortedLines(PackedLines(fileLines)).lines) {
            remove(copy, version); // the file holds all of it already
            continue;
        }
        // The file the merge replaces came from outside when the list has not taken it yet.
        const bool fromOutside = differs(fileNow);
        const bool replaced = fromOutside && replacedSinceKnown();
        ReminderFile writer(file_);
        writer.loaded(fileVersion, LineBase::of(fileLines));
        try {
            writer.save(merged);
        } catch (const FileError&) {
            return false; // the copies stay for a save that can write
        }
        const LineBase before = base_;
        list.carry(base_, merged.lines());
        if (fromOutside) {
            known_ = fileVersion;
            base_ = LineBase::of(fileLines);
            tookFromOutside(before, replaced);
        }
        const LineBase replacedLines = LineBase::of(fileLines);
        base_ = LineBase::of(merged.lines());
        known_ = writer.known_;
        taken.reminders += static_cast<int>(hashesWithout(base_.hashes(), before.hashes()).size());
        wrote(replacedLines);
        remove(copy, version);
        return true;
    }
    return false;
}

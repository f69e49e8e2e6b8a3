#include "ReminderFile.h"

#include "HostFiles.h"
#include "StringListFile.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <random>
#include <string_view>
#include <thread>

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

void ReminderFile::carryIn(List& list, const std::string& bytes) {
    const PackedLines incoming = splitPackedLines(bytes, EmptyLines::drop);
    list.carry(base_, incoming);
    known_ = versionOf(bytes);
    base_ = LineBase::of(incoming);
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
    const std::optional<FileContent>& displaced = replacement.displaced;
    if (!displaced || !displaced->bytes || holdsExpected(*displaced, expected)) {
        replacement.displaced.reset();
        return replacement;
    }
    // Someone wrote the file in the moment before it was replaced, or was still writing the old
    // one: the list takes that too.
    list.carry(seen, splitPackedLines(*displaced->bytes, EmptyLines::drop));
    if (const std::optional<std::string_view> appended =
            appendedTo(*now.bytes, *displaced->bytes)) {
        // Lines appended to the old file are appended to the new one, as their program would
        // have done a moment later; whatever else it appends there meanwhile stays with them.
        appendToFile(file_, *appended);
        base_ = list.base();
        known_ = versionOf(bytes + std::string(*appended));
        replacement.displaced.reset();
        return replacement;
    }
    // Anything else is saved again at once.
    return replacement;
}

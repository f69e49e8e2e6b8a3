#include "data/CarriedChanges.h"

#include "data/SideWork.h"

#include <algorithm>
#include <bit>
#include <functional>

namespace {

struct Keyed {
    std::size_t hash;
    std::size_t index;
};

// Hashes spread evenly over their bits, so one pass that deals them out by their top bits leaves
// runs of a few entries each, which are sorted where they lie: a million in two passes over them
// instead of a comparing sort's twenty. Stable: entries of one hash keep their order.
template <class Hashed, class HashOf> void sortByHash(std::vector<Hashed>& all, HashOf hashOf) {
    const auto byHash = [&](const Hashed& a, const Hashed& b) { return hashOf(a) < hashOf(b); };
    if (all.size() < 1024) {
        std::stable_sort(all.begin(), all.end(), byHash);
        return;
    }
    // Runs of four to eight entries on average.
    const auto topBits = std::min<std::size_t>(16, std::bit_width(all.size()) - 3);
    const auto shift = 8 * sizeof(std::size_t) - topBits;
    std::vector<std::size_t> starts((std::size_t(1) << topBits) + 1);
    for (const Hashed& entry : all) {
        ++starts[(hashOf(entry) >> shift) + 1];
    }
    for (std::size_t run = 1; run < starts.size(); ++run) {
        starts[run] += starts[run - 1];
    }
    std::vector<Hashed> dealt(all.size());
    std::vector<std::size_t> next(starts.begin(), starts.end() - 1);
    for (const Hashed& entry : all) {
        dealt[next[hashOf(entry) >> shift]++] = entry;
    }
    for (std::size_t run = 0; run + 1 < starts.size(); ++run) {
        const auto first = dealt.begin() + static_cast<std::ptrdiff_t>(starts[run]);
        const auto last = dealt.begin() + static_cast<std::ptrdiff_t>(starts[run + 1]);
        if (last - first > 32) {
            // Many lines alike, or hashes that are not spread after all.
            std::stable_sort(first, last, byHash);
            continue;
        }
        for (auto at = first; at != last; ++at) {
            const Hashed entry = *at;
            auto hole = at;
            for (; hole != first && byHash(entry, *(hole - 1)); --hole) {
                *hole = *(hole - 1);
            }
            *hole = entry;
        }
    }
    all.swap(dealt);
}

template <class Lines> std::vector<Keyed> keyed(const Lines& lines) {
    std::vector<Keyed> all;
    all.reserve(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        all.push_back({lineHash(lines[index]), index});
    }
    // In index order, so a stable sort by hash gives the order of (hash, index).
    sortByHash(all, [](const Keyed& entry) { return entry.hash; });
    return all;
}

// The end of the run of entries with this hash that starts at from.
template <class Hashed, class HashOf>
std::size_t endOfRun(const std::vector<Hashed>& all, std::size_t from, std::size_t hash,
                     HashOf hashOf) {
    while (from < all.size() && hashOf(all[from]) == hash) {
        ++from;
    }
    return from;
}

} // namespace

std::size_t lineHash(std::string_view line) {
    return std::hash<std::string_view>{}(line);
}

const std::vector<std::size_t>& LineBase::hashes() const {
    if (!sorted_) {
        sortByHash(hashes_, [](std::size_t hash) { return hash; });
        sorted_ = true;
    }
    return hashes_;
}

template <class Lines>
CarriedChange carriedChange(const LineBase& base, const Lines& current,
                            const PackedLines& incoming) {
    const std::vector<std::size_t>& was = base.hashes();
    // The two lists are measured side by side: neither is changed meanwhile.
    std::vector<Keyed> file;
    SideWork fileKeys([&] { file = keyed(incoming); }, incoming.size() >= linesWorthASideThread);
    const std::vector<Keyed> now = keyed(current);
    fileKeys.wait();
    const auto plain = [](std::size_t hash) { return hash; };
    const auto ofKeyed = [](const Keyed& entry) { return entry.hash; };

    CarriedChange change;
    std::size_t b = 0;
    std::size_t c = 0;
    std::size_t f = 0;
    // One pass over the three, a text (a hash) at a time.
    while (b < was.size() || c < now.size() || f < file.size()) {
        std::size_t hash = SIZE_MAX;
        if (b < was.size()) {
            hash = std::min(hash, was[b]);
        }
        if (c < now.size()) {
            hash = std::min(hash, now[c].hash);
        }
        if (f < file.size()) {
            hash = std::min(hash, file[f].hash);
        }
        const std::size_t bEnd = endOfRun(was, b, hash, plain);
        const std::size_t cEnd = endOfRun(now, c, hash, ofKeyed);
        const std::size_t fEnd = endOfRun(file, f, hash, ofKeyed);
        const std::size_t inBase = bEnd - b;
        const std::size_t inCurrent = cEnd - c;
        const std::size_t inFile = fEnd - f;

        // Of the current lines of this text, the first as many as the base had are the ones the
        // user kept; the rest the user added and keeps. What the base had beyond them the user
        // removed, and it goes from the file where the file still has it. Of the file's other
        // lines of the text, the first continue the kept ones; kept ones beyond them someone
        // else removed, and lines beyond those someone else wrote.
        const std::size_t kept = std::min(inBase, inCurrent);
        const std::size_t removed = inBase - kept;
        const std::size_t dropped = std::min(removed, inFile);
        change.removedElsewhere.insert(change.removedElsewhere.end(), removed - dropped, hash);
        const std::size_t continued = std::min(kept, inFile - dropped);
        for (std::size_t i = continued; i < kept; ++i) {
            change.dropped.push_back(now[c + i].index);
        }
        for (std::size_t i = dropped + continued; i < inFile; ++i) {
            change.added.push_back(incoming[file[f + i].index]);
        }
        b = bEnd;
        c = cEnd;
        f = fEnd;
    }
    std::sort(change.dropped.begin(), change.dropped.end());
    return change;
}

template <class Lines>
CarriedLines carryChanges(const LineBase& base, const Lines& current, const PackedLines& incoming) {
    const CarriedChange change = carriedChange(base, current, incoming);
    CarriedLines carried;
    carried.lines.reserve(current.size() - change.dropped.size() + change.added.size());
    carried.fromCurrent.reserve(carried.lines.capacity());
    std::size_t drop = 0;
    for (std::size_t index = 0; index < current.size(); ++index) {
        if (drop < change.dropped.size() && change.dropped[drop] == index) {
            ++drop;
            continue;
        }
        carried.lines.emplace_back(current[index]);
        carried.fromCurrent.push_back(static_cast<int>(index));
    }
    for (const std::string_view line : change.added) {
        carried.lines.emplace_back(line);
        carried.fromCurrent.push_back(CarriedLines::fromFileOnly);
    }
    carried.removedElsewhere = change.removedElsewhere;
    return carried;
}

template CarriedChange carriedChange(const LineBase&, const std::vector<std::string>&,
                                     const PackedLines&);
template CarriedChange carriedChange(const LineBase&, const PackedLines&, const PackedLines&);
template CarriedLines carryChanges(const LineBase&, const std::vector<std::string>&,
                                   const PackedLines&);
template CarriedLines carryChanges(const LineBase&, const PackedLines&, const PackedLines&);

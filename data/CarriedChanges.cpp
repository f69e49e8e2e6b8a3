#include "CarriedChanges.h"

#include <algorithm>
#include <functional>

namespace {

struct Keyed {
    std::size_t hash;
    std::size_t index;
    friend bool operator<(const Keyed& a, const Keyed& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.index < b.index;
    }
};

template <class Lines> std::vector<Keyed> keyed(const Lines& lines) {
    std::vector<Keyed> all;
    all.reserve(lines.size());
    for (std::size_t index = 0; index < lines.size(); ++index) {
        all.push_back({lineHash(lines[index]), index});
    }
    std::sort(all.begin(), all.end());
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

// Hashes spread evenly over their bits, so a sort by one byte at a time, least significant
// first, beats comparing: a hundred thousand in a fraction of the time. A byte that every hash
// shares costs no pass.
void sortHashes(std::vector<std::size_t>& hashes) {
    if (hashes.size() < 256) {
        std::sort(hashes.begin(), hashes.end());
        return;
    }
    std::vector<std::size_t> sorted(hashes.size());
    for (unsigned shift = 0; shift < 8 * sizeof(std::size_t); shift += 8) {
        std::size_t starts[257] = {};
        for (const std::size_t hash : hashes) {
            ++starts[((hash >> shift) & 0xFF) + 1];
        }
        if (std::find(starts + 1, starts + 257, hashes.size()) != starts + 257) {
            continue;
        }
        for (int byte = 1; byte < 257; ++byte) {
            starts[byte] += starts[byte - 1];
        }
        for (const std::size_t hash : hashes) {
            sorted[starts[(hash >> shift) & 0xFF]++] = hash;
        }
        hashes.swap(sorted);
    }
}

} // namespace

std::size_t lineHash(std::string_view line) {
    return std::hash<std::string_view>{}(line);
}

const std::vector<std::size_t>& LineBase::hashes() const {
    if (!sorted_) {
        sortHashes(hashes_);
        sorted_ = true;
    }
    return hashes_;
}

CarriedLines carryChanges(const LineBase& base, const std::vector<std::string>& current,
                          const PackedLines& incoming) {
    const std::vector<std::size_t>& was = base.hashes();
    const std::vector<Keyed> now = keyed(current);
    const std::vector<Keyed> file = keyed(incoming);
    const auto plain = [](std::size_t hash) { return hash; };
    const auto ofKeyed = [](const Keyed& entry) { return entry.hash; };

    CarriedLines carried;
    carried.lines.reserve(incoming.size() + current.size() / 8);
    carried.fromCurrent.reserve(incoming.size() + current.size() / 8);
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
        // user kept; the rest the user added. What the base had beyond them the user removed.
        const std::size_t kept = std::min(inBase, inCurrent);
        const std::size_t removed = inBase - kept;
        const std::size_t dropped = std::min(removed, inFile);
        carried.removedElsewhere.insert(carried.removedElsewhere.end(), removed - dropped, hash);
        for (std::size_t i = dropped; i < inFile; ++i) {
            carried.lines.emplace_back(incoming[file[f + i].index]);
            const std::size_t continued = i - dropped;
            carried.fromCurrent.push_back(continued < kept
                                              ? static_cast<int>(now[c + continued].index)
                                              : CarriedLines::fromFileOnly);
        }
        for (std::size_t i = kept; i < inCurrent; ++i) {
            carried.lines.push_back(current[now[c + i].index]);
            carried.fromCurrent.push_back(static_cast<int>(now[c + i].index));
        }
        b = bEnd;
        c = cEnd;
        f = fEnd;
    }
    return carried;
}

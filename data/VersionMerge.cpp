/*
 * Merges by counting equal lines, told apart by their hash alone. One pass gathers the hashes of
 * the versions; a second walks the lines themselves and lets each through while the count allowed
 * for its hash lasts. Position decides only the order of the result, not what is kept.
 */
#include "data/VersionMerge.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

namespace {

// Binary search, so the hashes must be sorted; an absent one gives 0.
std::size_t countIn(const std::vector<std::size_t>& sorted, std::size_t hash) {
    const auto [from, to] = std::equal_range(sorted.begin(), sorted.end(), hash);
    return static_cast<std::size_t>(to - from);
}

} // namespace

PackedLines mergeVersions(const LineBase* ancestor,
                          const std::vector<const PackedLines*>& versions) {
    std::vector<std::vector<std::size_t>> hashes;
    hashes.reserve(versions.size());
    std::size_t lines = 0;
    std::size_t bytes = 0;
    for (const PackedLines* version : versions) {
        hashes.push_back(LineBase::of(*version).hashes());
        lines += version->size();
        bytes += version->byteCount();
    }
    // How many lines of a text the merge keeps: as many of the ancestor's as every version still
    // has, and beyond the ancestor's as many as the version with the most.
    const auto keeps = [&](std::size_t hash) {
        const std::size_t before = ancestor ? countIn(ancestor->hashes(), hash) : 0;
        std::size_t least = before;
        std::size_t most = 0;
        for (const std::vector<std::size_t>& version : hashes) {
            const std::size_t count = countIn(version, hash);
            least = std::min(least, count);
            most = std::max(most, count);
        }
        // With 2 in the ancestor and 1 and 3 in two versions, this gives 1 + (3 - 2) = 2.
        return least + (most > before ? most - before : 0);
    };

    PackedLines merged;
    merged.reserve(lines, bytes);
    std::unordered_map<std::size_t, std::size_t> left;
    for (const PackedLines* version : versions) {
        for (const std::string_view line : *version) {
            const std::size_t hash = lineHash(line);
            // The count is set at a hash's first line and shared by all versions, so a line that
            // two of them added is not taken twice.
            auto [at, isNew] = left.try_emplace(hash, 0);
            if (isNew) {
                at->second = keeps(hash);
            }
            if (at->second > 0) {
                --at->second;
                merged.push_back(line);
            }
        }
    }
    return merged;
}

std::vector<std::size_t> hashesWithout(const std::vector<std::size_t>& a,
                                       const std::vector<std::size_t>& b) {
    std::vector<std::size_t> rest;
    // Repeats count: 3 in a and 1 in b leave 2.
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
    return rest;
}

#include "data/SharedHistory.h"

#include "data/VersionMerge.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <optional>

namespace {

// Changes older than this many are folded into the lines the chain starts from.
constexpr std::size_t longestChain = 64;

bool holds(const std::vector<std::size_t>& sorted, std::size_t hash) {
    return std::binary_search(sorted.begin(), sorted.end(), hash);
}

// How many more (or fewer) of each line the changes leave.
using Delta = std::map<std::size_t, long>;

template <class Step> void applyStep(Delta& delta, const Step& step) {
    for (const std::size_t hash : step.added) {
        ++delta[hash];
    }
    for (const std::size_t hash : step.removed) {
        --delta[hash];
    }
}

LineBase applied(const LineBase& start, const Delta& delta) {
    std::vector<std::size_t> hashes = start.hashes();
    for (const auto& [hash, change] : delta) {
        for (long more = change; more > 0; --more) {
            hashes.push_back(hash);
        }
        for (long fewer = -change; fewer > 0; --fewer) {
            const auto at = std::find(hashes.begin(), hashes.end(), hash);
            if (at == hashes.end()) {
                break;
            }
            hashes.erase(at);
        }
    }
    return LineBase(std::move(hashes));
}

} // namespace

void SharedHistory::startedOn(const LineBase& lines) {
    start_ = std::make_shared<const LineBase>(lines);
    steps_.clear();
}

void SharedHistory::changed(Change kind, const FileVersion& version, const LineBase& before,
                            const LineBase& after) {
    steps_.push_back({kind, version, hashesWithout(after.hashes(), before.hashes()),
                      hashesWithout(before.hashes(), after.hashes())});
    if (steps_.size() > longestChain) {
        Delta first;
        applyStep(first, steps_.front());
        start_ = std::make_shared<const LineBase>(applied(*start_, first));
        steps_.erase(steps_.begin());
    }
}

void SharedHistory::lastChangeGave(const FileVersion& version) {
    if (!steps_.empty()) {
        steps_.back().version = version;
    }
}

std::shared_ptr<const LineBase> SharedHistory::ownDeletions() const {
    Delta delta;
    for (const Step& step : steps_) {
        if (step.kind != Change::taken) {
            applyStep(delta, step);
        }
    }
    std::vector<std::size_t> deleted;
    for (const auto& [hash, change] : delta) {
        deleted.insert(deleted.end(), static_cast<std::size_t>(std::max(0L, -change)), hash);
    }
    return std::make_shared<const LineBase>(std::move(deleted));
}

std::shared_ptr<const LineBase> SharedHistory::linesAfter(std::size_t count) const {
    Delta delta;
    for (std::size_t step = 0; step < count; ++step) {
        applyStep(delta, steps_[step]);
    }
    return std::make_shared<const LineBase>(applied(*start_, delta));
}

SharedHistory::Judgement SharedHistory::judge(const FileVersion& copy, const FileVersion& file,
                                              const PackedLines& copyLines,
                                              const PackedLines& fileLines) const {
    using Verdict = Judgement::Verdict;
    const auto own = [](const Step& step) { return step.kind != Change::taken; };
    if (std::none_of(steps_.begin(), steps_.end(), own)) {
        return {Verdict::mergeNow, ownDeletions()}; // no change of this computer's to weigh
    }
    const auto indexOf = [&](const FileVersion& version) -> std::optional<std::size_t> {
        for (std::size_t step = steps_.size(); step-- > 0;) {
            if (own(steps_[step]) && steps_[step].version == version) {
                return step;
            }
        }
        return std::nullopt;
    };
    const std::optional<std::size_t> copyAt = indexOf(copy);
    const std::optional<std::size_t> fileAt = indexOf(file);
    if (copyAt && fileAt) {
        // Both are this computer's: an older one of its versions holds nothing the file lacks.
        return {*copyAt < *fileAt ? Verdict::removeOnly : Verdict::mergeLater, ownDeletions()};
    }
    if (!copyAt && !fileAt) {
        return {Verdict::mergeLater, ownDeletions()};
    }
    const std::size_t mine = copyAt ? *copyAt : *fileAt;
    const LineBase theirsBase = LineBase::of(copyAt ? fileLines : copyLines);
    const std::vector<std::size_t>& theirs = theirsBase.hashes();
    const LineBase ownBase = LineBase::of(copyAt ? copyLines : fileLines);
    const std::vector<std::size_t>& ours = ownBase.hashes();

    // Which versions the other computer had is told by the lines they added: its version holds
    // some of them, unless a program here wrote them. That it lacks a deleted line tells
    // nothing, it may have deleted it too.
    const auto took = [&](const Step& step) {
        return step.kind != Change::local &&
               std::any_of(step.added.begin(), step.added.end(),
                           [&](std::size_t hash) { return holds(theirs, hash); });
    };
    // A line added since that this computer's version still holds and the other's lacks: the
    // other may have had it and deleted it since, or never had it.
    const auto open = [&](const Step& step) {
        return step.kind != Change::local &&
               std::any_of(step.added.begin(), step.added.end(), [&](std::size_t hash) {
                   return holds(ours, hash) && !holds(theirs, hash);
               });
    };
    std::size_t taken = 0;
    for (std::size_t step = 0; step <= mine; ++step) {
        if (took(steps_[step])) {
            taken = step + 1;
        }
    }
    if (taken > mine) {
        return {Verdict::removeOnly, ownDeletions()}; // its version holds this computer's
    }
    if (taken == 0) {
        return {Verdict::mergeLater, ownDeletions()}; // nothing it is known to have
    }
    // Only the other computer can tell, when a version after the last it is known to have
    // left such a line.
    const bool unsure = std::any_of(steps_.begin() + static_cast<long>(taken),
                                    steps_.begin() + static_cast<long>(mine), open);
    // Deletions after the version both had are this computer's own either way.
    return {unsure ? Verdict::mergeLater : Verdict::mergeNow, linesAfter(taken)};
}
